/*
 * Inserts, replaces and deletes inner pages in the PageList, keeping ProjectState's currentPage,
 * viewMode and pictureCounter in step with the controls. insertPages loops over the chosen files
 * and places each with placeEntry, then calls finishInsertion once to reload the main movie for
 * the last file and set the page box. Pictures go through TakeInPicture into a Workspace copy
 * numbered by pictureCounter. Movies keep the chosen path and are copied over the preview movie
 * file.
 */
#include "authoring/editing/PageEditing.h"

#include "authoring/editing/EditingContext.h"
#include "authoring/editing/ImageTool.h"
#include "authoring/editing/Layouts.h"
#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"

#include <cctype>

bool PageEditing::extensionOf(const std::string &path, std::string &extension)
{
    const auto dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    // Up to three characters after the last dot: "a.jpeg" gives "jpe", and "a." gives an empty
    // extension yet still returns true.
    extension = path.substr(dot + 1, 3);
    return true;
}

bool PageEditing::sameLetters(const std::string &a, const char *b)
{
    std::size_t i = 0;
    // Case-insensitive comparison of the whole of both strings; the final check stops a prefix
    // from matching, so "jp" does not equal "jpg".
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && !b[i];
}

void PageEditing::insertPagesGuarded()
{
    ProjectState &state = m_context.state();
    // insertBusy blocks re-entry until insertPages clears it, right after its chooser returns.
    if (state.insertBusy)
        return;
    state.insertBusy = true;
    insertPages();
}

void PageEditing::insertPages()
{
    ControlModel &controls = m_context.controls;
    ProjectState &state = m_context.state();
    PageList &pages = m_context.pages();

    const auto chosen = m_context.ui.chooseOpenFiles(PagesFilter);
    // Cleared before any early return, so a cancelled chooser does not leave insertion blocked.
    state.insertBusy = false;
    if (chosen.empty())
        return;

    // A refusal at the start sticks until a magazine is begun or opened: later attempts
    // insert nothing and say nothing.
    if (state.pageLimitHit)
        return;
    // A full list at the start both refuses and sets pageLimitHit; the check inside the loop only
    // ends this run.
    if (pages.isFull()) {
        state.pageLimitHit = true;
        m_context.ui.noticeDialog(PageLimitMessage);
        return;
    }

    // The inner-page controls are set before any file is examined, so they change even if every
    // chosen file is then skipped.
    state.savedFlag = 0;
    controls.sidePanel().guidePage = 3;
    layouts::SetPanelMode(controls, 2);
    controls.button("del").enabled = true;
    controls.enableMenuItem(Menu::Edit, 32783, true);
    controls.enableMenuItem(Menu::Edit, 32784, true);

    std::string lastExtension;
    std::string lastChosen;
    bool middleInsertion = false;
    int handled = 0;
    for (const std::string &path : chosen) {
        // Progress is reported before each file with the count handled so far, then once more with
        // the total after the loop.
        m_context.ui.progress(handled++, static_cast<int>(chosen.size()));
        std::string extension;
        // A path without a dot is reported and skipped and does not become the last extension.
        if (!extensionOf(path, extension)) {
            m_context.ui.noticeDialog(IllegalNameMessage);
            continue;
        }
        // Recorded before the type check, so an unsupported last file leaves an extension for
        // which finishInsertion reloads no movie.
        lastExtension = extension;
        lastChosen = path;

        // The back-cover create button and edit item 32779 stay available only while no back cover
        // is set.
        const bool noBackCover = state.backCoverPath.empty();
        controls.guideButton("创建封底").enabled = noBackCover;
        controls.enableMenuItem(Menu::Edit, 32779, noBackCover);
        controls.button("back").enabled = true;

        // Files already placed stay in the list when the limit is reached partway through.
        if (pages.isFull()) {
            m_context.ui.noticeDialog(PageLimitMessage);
            break;
        }

        if (sameLetters(extension, "jpg")) {
            // pictureCounter grows only after a picture is placed, so successive pictures in a run
            // get distinct copy paths.
            const std::string copy = m_context.path(names::ModifiedPage, state.pictureCounter);
            TakeInPicture(m_context.workspace(), path, copy, ToolMode::Page, m_context.path(names::PreviewPicture));
            placeEntry(copy, PageEntry::Picture, middleInsertion);
            state.currentPicturePath = copy;
            ++state.pictureCounter;
        } else if (sameLetters(extension, "swf")) {
            const std::string preview = m_context.path(names::PreviewMovieFile);
            // The preview movie file is made writable before being overwritten; the page entry
            // keeps the chosen path, not a copy.
            platform::makeWritable(preview);
            platform::copyFile(path, preview, true);
            placeEntry(path, PageEntry::Movie, middleInsertion);
        } else {
            continue;
        }
        // currentPage moves on by one for each placed file, whichever branch placeEntry took.
        ++state.currentPage;
    }
    m_context.ui.progress(static_cast<int>(chosen.size()), static_cast<int>(chosen.size()));
    finishInsertion(lastExtension, lastChosen, middleInsertion);
}

void PageEditing::placeEntry(const std::string &path, char kind, bool &middleInsertion)
{
    ProjectState &state = m_context.state();
    PageList &pages = m_context.pages();
    const int before = pages.count();
    // The cover case puts each file at position 1, so files chosen together end up in reverse
    // order; an inner page other than the last uses currentPage if insertAt accepts it; an empty
    // list, the last page shown, or a refused insertAt appends.
    if (state.viewMode == -1 && before > 0) {
        // With the cover shown every file goes in front of the then-first page.
        pages.insertAt(1, {path, kind});
    } else if (state.viewMode != -1 && before > 0 && state.currentPage != before
               && pages.insertAt(state.currentPage, {path, kind})) {
        // Only the middle case sets the flag, which later makes finishInsertion step currentPage
        // back by one.
        middleInsertion = true;
    } else {
        pages.append({path, kind});
    }
}

void PageEditing::finishInsertion(const std::string &lastExtension, const std::string &lastChosen,
                                  bool middleInsertion)
{
    ControlModel &controls = m_context.controls;
    ProjectState &state = m_context.state();
    const int pageCount = m_context.pages().count();

    controls.button("change").enabled = true;
    // Example: page 2 shown and two files inserted in the middle, currentPage goes 2 to 4, the box
    // shows 4 and currentPage becomes 3.
    if (middleInsertion) {
        layouts::SetPageBox(controls, state.currentPage);
        --state.currentPage;
    } else {
        layouts::SetPageBox(controls, state.currentPage + 1);
    }

    for (const char *tooltip : {"替换当前页", "插入音乐", "封面", "上一页", "下一页", "封底"})
        controls.panelButton(tooltip).visible = true;
    controls.panelButton("替换当前页").enabled = true;
    controls.panelButton("插入背景").visible = false;
    // The layout does not touch the side-panel buttons, so the visibility set above survives it.
    layouts::ShowEditingLayout(controls);
    controls.panelButton("封面").enabled = true;
    state.viewMode = 0;

    // The main movie follows only the last accepted extension; for a picture, currentPage is
    // pulled back by one if it ran past pageCount, which the movie branch does not do.
    if (sameLetters(lastExtension, "jpg")) {
        layouts::SetTextInsertion(controls, true);
        controls.showMovie(controls.mainSlot(), m_context.path(names::PicturePageMovie));
        if (state.currentPage > pageCount)
            --state.currentPage;
    } else if (sameLetters(lastExtension, "swf")) {
        layouts::SetTextInsertion(controls, false);
        // The last chosen movie is copied over the preview again before the reload.
        platform::copyFile(lastChosen, m_context.path(names::PreviewMovieFile), true);
        controls.showMovie(controls.mainSlot(), m_context.path(names::MoviePageMovie));
    }
    layouts::SetPageButtonsByPosition(controls, state.currentPage, pageCount);
}

void PageEditing::replaceCurrentPage()
{
    ControlModel &controls = m_context.controls;
    ProjectState &state = m_context.state();
    // Needs an inner page shown: the cover (0) or the back cover (pageCount + 1) returns at once.
    const int position = state.currentPage;
    if (position < 1 || position > m_context.pages().count())
        return;

    const auto chosen = m_context.ui.chooseOpenFile(PagesFilter, {});
    if (!chosen)
        return;
    // The layout is reset once a file is chosen, even if it then has no extension or an
    // unsupported one.
    layouts::ShowEditingLayout(controls);

    std::string extension;
    if (!extensionOf(*chosen, extension))
        return;
    if (sameLetters(extension, "jpg")) {
        const std::string copy = m_context.path(names::ModifiedPage, state.pictureCounter);
        TakeInPicture(m_context.workspace(), *chosen, copy, ToolMode::Page, m_context.path(names::PreviewPicture));
        state.currentPicturePath = copy;
        // The entry may change kind from movie to picture or back, and the page count stays the
        // same.
        m_context.pages().replaceAt(position, {copy, PageEntry::Picture});
        ++state.pictureCounter;
        state.savedFlag = 0;
        controls.showMovie(controls.mainSlot(), m_context.path(names::PicturePageMovie));
        layouts::SetTextInsertion(controls, true);
    } else if (sameLetters(extension, "swf")) {
        platform::copyFile(*chosen, m_context.path(names::PreviewMovieFile), true);
        m_context.pages().replaceAt(position, {*chosen, PageEntry::Movie});
        state.savedFlag = 0;
        controls.showMovie(controls.mainSlot(), m_context.path(names::MoviePageMovie));
        layouts::SetTextInsertion(controls, false);
    }
}

void PageEditing::deleteCurrentPage()
{
    ControlModel &controls = m_context.controls;
    ProjectState &state = m_context.state();
    PageList &pages = m_context.pages();
    if (state.currentPage < 1 || state.currentPage > pages.count())
        return;

    // Deleting page 1 keeps currentPage at 1, so the new first page is shown and the box reads 2.
    if (state.currentPage == 1) {
        pages.removeAt(1);
        // After the only page is removed: empty-magazine controls, the welcome movie, edit items
        // 32782 to 32784 off, and currentPage 0, while viewMode is left as it was.
        if (pages.isEmpty()) {
            layouts::SetPageBox(controls, std::string());
            controls.enableButtons({"del", "next1", "last1", "text", "change"}, false);
            controls.panelButton("上一页").enabled = false;
            controls.panelButton("下一页").enabled = false;
            controls.panelButton("插入文字").enabled = false;
            controls.panelButton("替换当前页").enabled = false;
            controls.showMovie(controls.mainSlot(), m_context.path(names::WelcomeMovie));
            controls.enableMenuItems(Menu::Edit, 32782, 32784, false);
            state.currentPage = 0;
            return;
        }
        layouts::SetPageBox(controls, 2);
    } else {
        // Otherwise the previous page becomes current: with 4 pages and page 3 deleted, page 2 is
        // shown and the box reads 3.
        pages.removeAt(state.currentPage);
        --state.currentPage;
        layouts::SetPageBox(controls, state.currentPage + 1);
    }

    // Shows the new current page like ShowInnerPage, but leaves viewMode, the guide page and the
    // panel mode as they are.
    const PageEntry shown = pages.at(state.currentPage);
    const bool picture = shown.kind == PageEntry::Picture;
    if (picture) {
        state.currentPicturePath = shown.path;
        platform::copyFile(shown.path, m_context.path(names::PreviewPicture), true);
        controls.showMovie(controls.mainSlot(), m_context.path(names::PicturePageMovie));
    } else {
        platform::copyFile(shown.path, m_context.path(names::PreviewMovieFile), true);
        controls.showMovie(controls.mainSlot(), m_context.path(names::MoviePageMovie));
    }
    layouts::SetTextInsertion(controls, picture);
    layouts::SetPageButtonsByPosition(controls, state.currentPage, pages.count());
}
