#pragma once

#include <string>

struct EditingContext;
class CoverEditing;

// Moving between the cover, the inner pages and the back cover, and the side panel's own
// collapse and expand.
class PageNavigation
{
public:
    PageNavigation(EditingContext &context, CoverEditing &covers) : m_context(context), m_covers(covers) {}

    static constexpr const char *WrongPageMessage = "您的输入页数有误!";
    static constexpr int CollapsedPanelHeight = 72;
    static constexpr int ExpandedPanelHeight = 344;

    void nextPage();
    void previousPage();
    // Enter in the page box: the text's number p is the page as the person counts them
    // (the cover is 1, the back cover N + 2).
    void goToPage(const std::string &pageBoxText);
    void toggleSidePanel();

    // The usual decimal conversion: leading blanks, an optional sign, then the digits up to
    // the first other character; no digits give 0.
    static long decimalValue(const std::string &text);

private:
    void restoreEditingLayout();

    EditingContext &m_context;
    CoverEditing &m_covers;
};
