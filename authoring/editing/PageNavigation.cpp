/*
 * Moves the view between the cover, the inner pages and the back cover using ProjectState's
 * viewMode (-1 cover, 0 inner page, -2 back cover) and currentPage. Inner pages are shown through
 * layouts::ShowInnerPage and the covers through the CoverEditing given at construction. goToPage
 * maps the page-box number, in which the cover is 1, onto these.
 */
#include "authoring/editing/PageNavigation.h"

#include "authoring/editing/CoverEditing.h"
#include "authoring/editing/EditingContext.h"
#include "authoring/editing/Layouts.h"

#include <cctype>

long PageNavigation::decimalValue(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Page numbers are small: stop growing long before the type could overflow.
    constexpr long kCeiling = 1000000000L;
    long value = 0;
    // Once value reaches the ceiling, further digits are still consumed but no longer change it.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (value < kCeiling)
            value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

void PageNavigation::restoreEditingLayout()
{
    ControlModel &controls = m_context.controls;
    layouts::ShowEditingLayout(controls);
    // Applied before every move, even one that then shows no other page, such as next from the
    // back cover.
    controls.button("del").enabled = true;
    layouts::SetPanelMode(controls, 2);
}

void PageNavigation::nextPage()
{
    restoreEditingLayout();
    const ProjectState &state = m_context.state();
    const int pageCount = m_context.pages().count();
    // From an inner page, next stays within the count; from the cover it goes to page 1; from the
    // back cover nothing is shown.
    if (state.viewMode == 0) {
        if (state.currentPage < pageCount)
            layouts::ShowInnerPage(m_context, state.currentPage + 1);
    } else if (state.viewMode == -1) {
        if (pageCount > 0) {
            layouts::ShowInnerPage(m_context, 1);
            // Leaving the cover makes the inner-page panel buttons visible.
            for (const char *tooltip : {"替换当前页", "插入音乐", "封面", "上一页", "下一页", "封底"})
                m_context.controls.panelButton(tooltip).visible = true;
        }
    }
}

void PageNavigation::previousPage()
{
    restoreEditingLayout();
    ControlModel &controls = m_context.controls;
    const ProjectState &state = m_context.state();
    const int pageCount = m_context.pages().count();
    // With no inner pages, the previous controls are turned off and nothing else changes.
    if (pageCount == 0) {
        controls.button("next1").enabled = false;
        controls.panelButton("上一页").enabled = false;
        return;
    }
    // From the back cover, previous goes to the last inner page; from the cover or page 1, nothing
    // is shown.
    if (state.viewMode == -2)
        layouts::ShowInnerPage(m_context, pageCount);
    else if (state.viewMode == 0 && state.currentPage > 1)
        layouts::ShowInnerPage(m_context, state.currentPage - 1);
}

void PageNavigation::goToPage(const std::string &pageBoxText)
{
    if (pageBoxText.empty())
        return;
    const long p = decimalValue(pageBoxText);
    // 0 covers both "0" and text without digits, and either is ignored without a message.
    if (p == 0)
        return;
    const int pageCount = m_context.pages().count();
    // With 5 inner pages the valid numbers are 1 to 7: 1 is the cover, 7 the back cover, and 2 to
    // 6 are inner pages 1 to 5.
    if (p > pageCount + 2 || p < 1) {
        m_context.ui.noticeDialog(WrongPageMessage);
        return;
    }
    // Going through insertCover means a cover not yet set opens the file chooser instead of only
    // showing it.
    if (p == 1)
        m_covers.insertCover();
    else if (p == pageCount + 2)
        m_covers.insertBackCover();
    else
        layouts::ShowInnerPage(m_context, static_cast<int>(p - 1));
}

void PageNavigation::toggleSidePanel()
{
    SidePanelState &panel = m_context.controls.sidePanel();
    // Only the flag changes here; the two height constants are not read in this function.
    panel.expanded = !panel.expanded;
}
