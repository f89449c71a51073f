/*
 * Owns the open magazine's Workspace, page list and state, rooted at the executable's folder. It
 * resets them at start-up (initialise), for New (beginNewMagazine), on leaving (cleanUpAtExit) and
 * when the window is destroyed (destroyCleanUp). These routines share clearWorkingFolders and
 * copyDefaultBackground; the latter overwrites the working background with the skin default.
 */
#include "authoring/workspace/MagazineSession.h"

#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/WorkspaceControls.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

MagazineSession::MagazineSession(std::string modulePath, WorkspaceControls &controls)
    : m_workspace(platform::parentFolder(modulePath))
    , m_controls(controls)
{
    m_state.modulePath = std::move(modulePath);
}

void MagazineSession::initialise()
{
    // The folders are made first so that the background copy at the end has a target folder.
    m_workspace.createMissingFolders();
    m_pages.clear();
    m_state.coverPath.clear();
    m_state.backCoverPath.clear();
    m_state.backgroundPath = m_workspace.path(names::DefaultBackground);
    m_state.iconPath = m_workspace.path(names::DefaultIcon);
    copyDefaultBackground();
}

void MagazineSession::beginNewMagazine()
{
    m_state.insertBusy = false;
    m_state.pageLimitHit = false;
    m_state.contentsFlag = 0;
    m_state.contentsEditorShown = 0;
    // Restarts at 1, so the next converted picture is quib1.jpg.
    m_state.pictureCounter = 1;
    m_state.savedFlag = 0;

    m_pages.clear();

    m_state.currentPage = 0;
    m_state.coverPath.clear();
    m_state.backCoverPath.clear();
    m_state.musicFlag = 0;
    m_controls.clearPageBox();

    m_controls.showMagazineWithoutContent();

    // The modify folder is left here; only clearWorkingFolders empties it.
    for (const char *folder : {names::PicFolder, names::Mp3Folder, names::AllPicFolder})
        m_workspace.clearFolderFiles(folder);
    m_workspace.discardPreviewFiles();
    // The list file goes, but the contents strings stay; only contentsFlag was reset above.
    platform::deleteFile(m_workspace.path(names::ContentsList));

    copyDefaultBackground();
    m_controls.showWelcomeMovie(m_workspace.path(names::WelcomeMovie));
    m_controls.enableEditing();
}

void MagazineSession::cleanUpAtExit()
{
    clearWorkingFolders();
    m_workspace.discardPreviewFiles();
    m_controls.closeMainWindow();
}

void MagazineSession::destroyCleanUp()
{
    clearWorkingFolders();
    m_workspace.discardPreviewFiles();
    // Unlike cleanUpAtExit, this also deletes the contents list.
    platform::deleteFile(m_workspace.path(names::ContentsList));
    m_controls.destroySidePanel();
}

void MagazineSession::clearWorkingFolders()
{
    for (const char *folder : {names::PicFolder, names::Mp3Folder, names::AllPicFolder, names::ModifyFolder})
        m_workspace.clearFolderFiles(folder);
}

void MagazineSession::copyDefaultBackground()
{
    // The last argument is true in both callers.
    platform::copyFile(m_workspace.path(names::DefaultBackground), m_workspace.path(names::Background), true);
}
