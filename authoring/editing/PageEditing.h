#pragma once

#include <string>

struct EditingContext;

// The inner pages: inserting several files at once, replacing and deleting the current page.
class PageEditing
{
public:
    explicit PageEditing(EditingContext &context) : m_context(context) {}

    static constexpr const char *PagesFilter = "素材文件(*.jpg,*.swf)|*.jpg;*.swf||";
    static constexpr const char *PageLimitMessage = "本版本只开放40页!";
    static constexpr const char *IllegalNameMessage = "文件名中含有非法字符,请重新插入!";

    // Message 0x613: runs insertPages only when no insertion is running.
    void insertPagesGuarded();
    void insertPages();
    void replaceCurrentPage();
    void deleteCurrentPage();

    // The extension after the last ".", at most three characters, as written; nothing when
    // the path has no ".".
    static bool extensionOf(const std::string &path, std::string &extension);
    static bool sameLetters(const std::string &a, const char *b);

private:
    void placeEntry(const std::string &path, char kind, bool &middleInsertion);
    void finishInsertion(const std::string &lastExtension, const std::string &lastChosen, bool middleInsertion);

    EditingContext &m_context;
};
