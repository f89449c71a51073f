#pragma once

#include "authoring/workspace/PageList.h"
#include "authoring/workspace/ProjectState.h"
#include "authoring/workspace/Workspace.h"

class WorkspaceControls;

// The one open magazine: its Workspace, page list and project state, and the operations
// that reset them (start-up, New, leaving, and the window's destruction).
class MagazineSession
{
public:
    MagazineSession(std::string modulePath, WorkspaceControls &controls);

    const Workspace &workspace() const { return m_workspace; }
    ProjectState &state() { return m_state; }
    const ProjectState &state() const { return m_state; }
    PageList &pages() { return m_pages; }
    const PageList &pages() const { return m_pages; }
    // The window side, for the operations built on the session.
    WorkspaceControls &controls() { return m_controls; }

    // The Workspace steps of main-window initialisation: missing folders are created,
    // page list and cover paths emptied, the default background and icon chosen and the
    // default background copied over the working one.
    void initialise();

    // New: empties the magazine and the Workspace files that belong to it. Background,
    // icon, music path, the contents strings, textCounter and viewMode are kept.
    void beginNewMagazine();

    // Leaving with nothing to save: clears the working folders and preview files, then
    // closes the main window.
    void cleanUpAtExit();

    // Run when the main window is destroyed, whatever the reason.
    void destroyCleanUp();

private:
    void clearWorkingFolders();
    void copyDefaultBackground();

    Workspace m_workspace;
    WorkspaceControls &m_controls;
    ProjectState m_state;
    PageList m_pages;
};
