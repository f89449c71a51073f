/*
 * Imports music and a background picture by copying the file the user picks into the workspace
 * path from names::, and records the choice in the shared ProjectState. Each import marks the
 * project as unsaved and then restores the editing layout. The icon actions only change iconPath.
 */
#include "authoring/editing/AssetEditing.h"

#include "authoring/editing/EditingContext.h"
#include "authoring/editing/Layouts.h"
#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"

void AssetEditing::insertMusic()
{
    const auto chosen = m_context.ui.chooseOpenFile(MusicFilter, {});
    if (!chosen)
        return;
    const std::string copy = m_context.path(names::Music);
    platform::copyFile(*chosen, copy, true);
    platform::makeWritable(copy);
    ProjectState &state = m_context.state();
    state.musicPath = copy;
    state.musicFlag = 1;
    state.savedFlag = 0;
    restoreEditingLayout();
}

void AssetEditing::insertBackground()
{
    ControlModel &controls = m_context.controls;
    // These slot changes happen before the dialog opens, so even a cancelled choice leaves the
    // main slot showing.
    controls.previewSlot().visible = false;
    controls.mainSlot().visible = true;
    const auto chosen = m_context.ui.chooseOpenFile(BackgroundFilter, {});
    if (!chosen)
        return;
    const std::string copy = m_context.path(names::Background);
    platform::copyFile(*chosen, copy, true);
    platform::makeWritable(copy);
    // Unlike musicPath, this records the file that was picked, not the workspace copy.
    m_context.state().backgroundPath = *chosen;
    m_context.state().savedFlag = 0;
    restoreEditingLayout();
    m_context.ui.noticeDialog(BackgroundImported);
}

void AssetEditing::chooseIcon()
{
    const auto chosen = m_context.ui.chooseOpenFile(IconFilter, m_context.path(names::IconFolder));
    // A cancelled dialog keeps the previous icon. Neither icon action changes savedFlag.
    if (chosen)
        m_context.state().iconPath = *chosen;
}

void AssetEditing::useDefaultIcon()
{
    m_context.state().iconPath = m_context.path(names::DefaultIcon);
}

void AssetEditing::restoreEditingLayout()
{
    layouts::ShowEditingLayout(m_context.controls);
}
