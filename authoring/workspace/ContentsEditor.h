#pragma once

#include <string>

class MagazineSession;
class UserInterface;

// The table of contents as the editor sees it: the contents editor movie in the contents
// slot, and the commands it sends back. The program keeps the results in three strings and
// a flag and never interprets the table itself.
class ContentsEditor
{
public:
    ContentsEditor(MagazineSession &session, UserInterface &ui);

    // Shows the contents editor in place of the page views.
    void open();

    // A command of the contents editor movie with its one text argument. "info", "back",
    // "list_num" and "none" are understood, compared exactly; anything else is ignored.
    void onCommand(const std::string &command, const std::string &argument);

private:
    void takeContents(const std::string &argument);
    void clearContents();

    MagazineSession &m_session;
    UserInterface &m_ui;
};
