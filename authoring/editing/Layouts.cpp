/*
 * Sets groups of ControlModel fields that the cover, page and navigation operations share; only
 * ShowInnerPage also copies files and changes ProjectState. Callers often apply ShowEditingLayout
 * first and then override single enables after it.
 */
#include "authoring/editing/Layouts.h"

#include "authoring/editing/ControlModel.h"
#include "authoring/editing/EditingContext.h"
#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"

namespace layouts {

void ShowEditingLayout(ControlModel &controls)
{
    controls.showOnly(controls.mainSlot());
    controls.pageBoxVisible = true;
    controls.showButtons(ControlModel::toolbar(), true);
    controls.showButtons({"next1", "last1"}, true);
    controls.enableButtons(ControlModel::fileButtons(), true);
    controls.preLit = false;
}

void SetPageBox(ControlModel &controls, const std::string &text)
{
    controls.pageBox = text;
}

void SetPageBox(ControlModel &controls, int number)
{
    controls.pageBox = std::to_string(number);
}

void SetPageButtonsByPosition(ControlModel &controls, int currentPage, int pageCount)
{
    // Positions are 1-based: with 3 pages, page 1 leaves only next on, page 3 only previous, and a
    // single page turns both off.
    const bool previous = currentPage > 1;
    const bool next = currentPage < pageCount;
    controls.button("next1").enabled = previous;
    controls.panelButton("上一页").enabled = previous;
    controls.button("last1").enabled = next;
    controls.panelButton("下一页").enabled = next;
}

void SetTextInsertion(ControlModel &controls, bool enabled)
{
    controls.button("text").enabled = enabled;
    controls.panelButton("插入文字").enabled = enabled;
    // Edit item 32782 follows the text button, so after this call the menu and the buttons agree.
    controls.enableMenuItem(Menu::Edit, 32782, enabled);
}

void SetPanelMode(ControlModel &controls, int mode)
{
    controls.sidePanel().mode = mode;
    // Exactly one of the two buttons is visible; any mode other than 2 shows 插入背景.
    controls.panelButton("插入文字").visible = (mode == 2);
    controls.panelButton("插入背景").visible = (mode != 2);
}

void ShowInnerPage(EditingContext &context, int k)
{
    ControlModel &controls = context.controls;
    const PageEntry entry = context.pages().at(k);
    // A picture page goes over the preview picture and becomes currentPicturePath; a movie page
    // goes over the preview movie file and turns text insertion off.
    if (entry.kind == PageEntry::Picture) {
        platform::copyFile(entry.path, context.path(names::PreviewPicture), true);
        context.state().currentPicturePath = entry.path;
        controls.showMovie(controls.mainSlot(), context.path(names::PicturePageMovie));
        SetTextInsertion(controls, true);
    } else {
        platform::copyFile(entry.path, context.path(names::PreviewMovieFile), true);
        controls.showMovie(controls.mainSlot(), context.path(names::MoviePageMovie));
        SetTextInsertion(controls, false);
    }
    // The page box shows k + 1 because the cover counts as 1, and guide page 3 is the inner-page
    // guide.
    context.state().viewMode = 0;
    context.state().currentPage = k;
    SetPageBox(controls, k + 1);
    SetPanelMode(controls, 2);
    controls.sidePanel().guidePage = 3;
    SetPageButtonsByPosition(controls, k, context.pages().count());
}

} // namespace layouts
