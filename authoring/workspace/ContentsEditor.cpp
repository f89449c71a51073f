/*
 * Drives the contents editor movie: open switches the window to the contents layout and loads the
 * movie into the contents slot, and onCommand routes the movie's commands. An "info" command
 * stores the table in ProjectState in two forms, sets contentsFlag and appends a record to the
 * contents list. A "none" command deletes that list and resets the strings to "1" and the flag to
 * 0. Both end on the editing layout with a notice; the manifests later read contentsFlag and
 * contentsText.
 */
#include "authoring/workspace/ContentsEditor.h"

#include "authoring/workspace/ContentsList.h"
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/MagazineSession.h"
#include "authoring/workspace/UserInterface.h"
#include "authoring/workspace/WorkspaceControls.h"

namespace {

constexpr const char kImportedNotice[] = "导入成功，请在预览模式中观看!";
constexpr const char kClearedNotice[] = "目录已经清空!";
// Reset value for all three contents strings, the same "1" that ProjectState starts them with.
constexpr const char kEmptyContents[] = "1";

// The player separates the entries of the table by "|||"; the editor movie by ",".
std::string withPlayerSeparators(const std::string &argument)
{
    std::string text;
    // Every comma is replaced and none is escaped, so "a,b" becomes "a|||b".
    for (const char c : argument)
        text += c == ',' ? std::string("|||") : std::string(1, c);
    return text;
}

} // namespace

ContentsEditor::ContentsEditor(MagazineSession &session, UserInterface &ui)
    : m_session(session)
    , m_ui(ui)
{ }

void ContentsEditor::open()
{
    WorkspaceControls &controls = m_session.controls();
    controls.showContentsEditorLayout();
    // Only beginNewMagazine sets this back to 0.
    m_session.state().contentsEditorShown = 1;
    controls.showMovie(MovieSlot::Contents, m_session.workspace().path(names::ContentsEditorMovie));
    controls.enableFileButtons();
}

void ContentsEditor::onCommand(const std::string &command, const std::string &argument)
{
    WorkspaceControls &controls = m_session.controls();
    if (command == "info") {
        takeContents(argument);
    } else if (command == "back") {
        controls.restorePreviewButton();
        controls.showEditingLayout();
    } else if (command == "list_num") {
        controls.showMainMovieOnly();
        // Kept as the first part of the contents record; it reaches the list file only with the
        // next "info".
        m_session.state().listNumText = argument;
    } else if (command == "none") {
        clearContents();
    }
}

void ContentsEditor::takeContents(const std::string &argument)
{
    ProjectState &state = m_session.state();
    // contentsText goes after "contents=" in the manifests in the player's form, while
    // contentsInfoText keeps the editor's comma form for the record.
    state.contentsText = withPlayerSeparators(argument);
    state.contentsInfoText = argument;
    state.contentsFlag = 1;
    m_session.controls().showEditingLayout();
    m_ui.noticeDialog(kImportedNotice);
    // Runs after the state is updated because the record is built from listNumText and
    // contentsInfoText. Each "info" appends a further record and keeps the earlier ones.
    ContentsList::appendRecord(m_session.workspace(), state);
}

void ContentsEditor::clearContents()
{
    m_session.controls().showEditingLayout();
    // The list is deleted before the strings are reset, so the next "info" starts a new file.
    ContentsList::remove(m_session.workspace());
    ProjectState &state = m_session.state();
    state.contentsFlag = 0;
    state.contentsText = kEmptyContents;
    state.listNumText = kEmptyContents;
    state.contentsInfoText = kEmptyContents;
    m_ui.noticeDialog(kClearedNotice);
}
