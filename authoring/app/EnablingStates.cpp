/*
 * Writes the enabling and visibility of the buttons, menu items, movie slots and side panel for
 * each named window state into a ControlModel. The menu ids are the EditorCommand values:
 * 32773–32776 run from PreviewCommand to BuildCommand, and 32778–32786 from InsertCoverCommand to
 * InsertBackgroundCommand. The states only ever set values, so calling them in order builds a
 * composite state, as ApplyOpened does.
 */
#include "authoring/app/EnablingStates.h"

#include "authoring/editing/ControlModel.h"

namespace states {

void ApplyStart(ControlModel &controls)
{
    controls.enableButtons({"close", "max", "min", "filemenu", "editmenu", "premenu", "site", "helpmenu", "new",
                            "open"},
                           true);
    controls.enableButtons({"edit", "pre", "saved", "upload", "build", "next1", "last1"}, false);
    controls.enableButtons(ControlModel::toolbar(), false);
    // PreviewCommand through BuildCommand on the File menu, and every insert, replace and delete
    // item on the Edit menu, start disabled.
    controls.enableMenuItems(Menu::File, 32773, 32776, false);
    controls.enableMenuItems(Menu::Edit, 32778, 32786, false);
    controls.enableMenuItem(Menu::Preview, 32773, false);
    controls.showOnly(controls.mainSlot());

    SidePanelState &panel = controls.sidePanel();
    panel.visible = false;
    panel.expanded = true;
    panel.guidePage = 1;
    for (auto &[tooltip, state] : panel.buttons)
        state.visible = (tooltip == "收缩" || tooltip == "关闭");
    controls.panelButton("上一页").enabled = false;
    controls.panelButton("下一页").enabled = false;
}

void ApplyWithoutContent(ControlModel &controls)
{
    controls.enableButtons({"back", "change", "text", "del", "next1", "last1"}, false);
    // The back-cover item (32779) and the text, delete and replace items (32782–32784) stay off
    // until there is content.
    controls.enableMenuItem(Menu::Edit, 32779, false);
    controls.enableMenuItems(Menu::Edit, 32782, 32784, false);
    controls.showOnly(controls.mainSlot());
    controls.pageBoxVisible = true;
    controls.showButtons(ControlModel::toolbar(), true);
    controls.showButtons({"next1", "last1"}, true);
    controls.sidePanel().guidePage = 1;
    // A new magazine may take in its cover and back cover again.
    for (auto &[caption, state] : controls.sidePanel().guideButtons)
        state.enabled = true;
}

void ApplyEditingEnabled(ControlModel &controls)
{
    controls.enableButtons({"edit", "pre", "saved", "upload", "build", "cover", "index", "res", "music", "bg",
                            "icon", "wizard"},
                           true);
    controls.enableMenuItems(Menu::File, 32773, 32776, true);
    // Back cover, text, delete and replace are left disabled here; they wait for content.
    for (int id : {32778, 32780, 32781, 32785, 32786})
        controls.enableMenuItem(Menu::Edit, id, true);
    controls.enableMenuItem(Menu::Preview, 32773, true);
}

void ApplyOpened(ControlModel &controls, bool hasCover)
{
    // The order matters: the two New halves come first, and the lines after them override what
    // those halves left disabled.
    ApplyWithoutContent(controls);
    ApplyEditingEnabled(controls);
    controls.enableButtons({"back", "last1"}, true);
    controls.enableMenuItem(Menu::Edit, 32779, true);
    // Replacing is possible only when the project has a cover of its own.
    controls.button("change").enabled = hasCover;
    // The button "next1" stays off while "last1" is turned on.
    controls.button("next1").enabled = false;
    controls.sidePanel().guidePage = 2;
}

} // namespace states
