/*
 * Runs the cover and back-cover commands through one set of private routines that take a Side
 * record, so each public method only picks cover() or backCover(). insert, show and replace each
 * end by reloading the main slot and calling setState, which positions ProjectState (viewMode -1
 * or -2, currentPage 0 or N + 1) and arranges the controls. takeIn is the only routine that asks
 * for a file, and it stores the Workspace copy's path in ProjectState. CoverPreviewPicture is
 * rewritten before every main-slot reload here, either directly or through TakeInPicture, so the
 * movie shows the current picture.
 */
#include "authoring/editing/CoverEditing.h"

#include "authoring/editing/EditingContext.h"
#include "authoring/editing/ImageTool.h"
#include "authoring/editing/Layouts.h"
#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"

// The two sides differ only in their files, movie, state and guide pages.
struct CoverEditing::Side {
    bool isCover;
    // Member pointer into ProjectState for this side's Workspace copy path; the routines treat an
    // empty string as no picture taken in yet.
    std::string ProjectState::*path;
    const char *filter;
    const char *workspaceCopy;
    const char *defaultPicture;
    const char *movie;
    const char *createButton; // the guide-page button that takes it in
    int createMenuItem;       // the edit-menu item that takes it in
    int guidePageShown;       // guide page while it is shown
    int guidePageAfterNew;    // guide page after a new picture
};

const CoverEditing::Side &CoverEditing::cover()
{
    // Built once on the first call; the cover shows guide page 2 and moves to 3 after a new
    // picture is taken in.
    static const Side side{true, &ProjectState::coverPath, CoverFilter, names::ModifiedCover, names::DefaultCover,
                           names::CoverMovie, "创建封面", 32778, 2, 3};
    return side;
}

const CoverEditing::Side &CoverEditing::backCover()
{
    // The back cover uses guide page 4 both while shown and after a new picture.
    static const Side side{false, &ProjectState::backCoverPath, BackCoverFilter, names::ModifiedBackCover,
                           names::DefaultBackCover, names::BackCoverMovie, "创建封底", 32779, 4, 4};
    return side;
}

void CoverEditing::beginEditing()
{
    ControlModel &controls = m_context.controls;
    // Puts the state on the cover and guide page 2 but loads no movie, so the main slot keeps
    // whatever it last showed.
    m_context.state().viewMode = -1;
    controls.sidePanel().guidePage = 2;
    for (const char *tooltip : {"替换当前页", "插入音乐", "插入背景", "封面", "上一页", "下一页", "封底"})
        controls.panelButton(tooltip).visible = true;
    controls.enableButtons({"edit", "pre", "saved", "upload", "build", "cover", "index", "res", "music", "bg",
                            "icon", "wizard", "premenu"},
                           true);
    // Menu items are keyed by menu and id together, so the same number in Edit, File and Preview
    // names different items.
    controls.enableMenuItems(Menu::Edit, 32778, 32781, true);
    controls.enableMenuItems(Menu::Edit, 32785, 32786, true);
    controls.enableMenuItems(Menu::File, 32773, 32776, true);
    controls.enableMenuItem(Menu::Preview, 32773, true);
}

void CoverEditing::insertCover()
{
    insert(cover());
}

void CoverEditing::insertBackCover()
{
    insert(backCover());
}

void CoverEditing::showCover()
{
    show(cover());
}

void CoverEditing::showBackCover()
{
    show(backCover());
}

void CoverEditing::replaceCover()
{
    replace(cover());
}

void CoverEditing::replaceBackCover()
{
    replace(backCover());
}

void CoverEditing::insert(const Side &side)
{
    ControlModel &controls = m_context.controls;
    const std::string &current = m_context.state().*side.path;
    // A picture already taken in is copied back over the preview and shown without a file chooser,
    // and the create button and change button are left as they were.
    if (!current.empty()) {
        // A cover once set is only changed by replacing it; inserting again shows it.
        platform::copyFile(current, m_context.path(names::CoverPreviewPicture), true);
        controls.showMovie(controls.mainSlot(), m_context.path(side.movie));
        setState(side, side.guidePageShown);
    } else {
        // On a cancelled chooser nothing changes, including the two edit items turned off below.
        if (!takeIn(side))
            return;
        controls.showMovie(controls.mainSlot(), m_context.path(side.movie));
        setState(side, side.guidePageAfterNew);
        controls.guideButton(side.createButton).enabled = false;
        controls.button("change").enabled = true;
        controls.panelButton("替换当前页").enabled = true;
        controls.enableMenuItem(Menu::Edit, side.createMenuItem, false);
    }
    // Both branches end with edit items 32782 and 32783 off, matching setState's disabling of the
    // text and del buttons.
    controls.enableMenuItem(Menu::Edit, 32782, false);
    controls.enableMenuItem(Menu::Edit, 32783, false);
}

void CoverEditing::show(const Side &side)
{
    ControlModel &controls = m_context.controls;
    const std::string &current = m_context.state().*side.path;
    // With no user picture the skin's default is previewed and change is disabled; with one, the
    // panel's 替换当前页 is enabled; each branch leaves the other control as it was.
    const bool usersPicture = !current.empty();
    platform::copyFile(usersPicture ? current : m_context.path(side.defaultPicture),
                       m_context.path(names::CoverPreviewPicture), true);
    controls.showMovie(controls.mainSlot(), m_context.path(side.movie));
    setState(side, side.guidePageShown);
    if (usersPicture)
        controls.panelButton("替换当前页").enabled = true;
    else
        controls.button("change").enabled = false;
    // Only the cover side turns off edit items 32778, its create item, and 32782; the back cover
    // leaves its own create item 32779 unchanged.
    if (side.isCover) {
        controls.enableMenuItem(Menu::Edit, 32778, false);
        controls.enableMenuItem(Menu::Edit, 32782, false);
    }
}

void CoverEditing::replace(const Side &side)
{
    // Unlike insert, this takes a new picture in even when one is already set; a cancel changes
    // nothing, savedFlag included.
    if (!takeIn(side))
        return;
    ControlModel &controls = m_context.controls;
    m_context.state().savedFlag = 0;
    controls.showMovie(controls.mainSlot(), m_context.path(side.movie));
    setState(side, side.guidePageAfterNew);
    controls.guideButton(side.createButton).enabled = false;
    controls.enableMenuItem(Menu::Edit, side.createMenuItem, false);
}

bool CoverEditing::takeIn(const Side &side)
{
    // An empty result from the chooser means cancel.
    const auto chosen = m_context.ui.chooseOpenFile(side.filter, {});
    if (!chosen)
        return false;
    const std::string copy = m_context.path(side.workspaceCopy);
    // The tool rewrites the copy in place before it reaches the preview, and the copy's path, not
    // the chosen file's, is what ProjectState records.
    TakeInPicture(m_context.workspace(), *chosen, copy, ToolMode::Cover, m_context.path(names::CoverPreviewPicture));
    m_context.state().*side.path = copy;
    return true;
}

void CoverEditing::setState(const Side &side, int guidePage)
{
    ControlModel &controls = m_context.controls;
    ProjectState &state = m_context.state();
    const int pageCount = m_context.pages().count();
    const bool hasPages = pageCount > 0;

    // The cover sits at position 0 and the back cover at pageCount + 1, so the page box counts as
    // the person does: with 5 inner pages the cover box reads 1 and the back cover 7.
    state.viewMode = side.isCover ? -1 : -2;
    state.currentPage = side.isCover ? 0 : pageCount + 1;
    layouts::SetPageBox(controls, state.currentPage + 1);

    // The layout is applied first so that the page-button enables below override the ones it
    // leaves behind.
    layouts::ShowEditingLayout(controls);
    // From the cover only the next controls can be on and from the back cover only the previous
    // ones; both are off with no inner pages. next1 goes with 上一页 and takes the previous flag.
    const bool previous = !side.isCover && hasPages;
    const bool next = side.isCover && hasPages;
    controls.button("next1").enabled = previous;
    controls.panelButton("上一页").enabled = previous;
    controls.button("last1").enabled = next;
    controls.panelButton("下一页").enabled = next;
    controls.button("text").enabled = false;
    controls.button("del").enabled = false;
    controls.panelButton("插入文字").enabled = false;
    // Mode 1 shows 插入背景 and hides 插入文字; the guide page is set last so it overrides any earlier
    // value.
    layouts::SetPanelMode(controls, 1);
    controls.sidePanel().guidePage = guidePage;
}
