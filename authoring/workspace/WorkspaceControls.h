#pragma once

#include <string>

// What the Workspace operations ask of the window side: the page box, the enabling
// states, the main movie slot, the side panel and the window itself. The editor core
// implements it over its model of the controls; tests record the calls.
class WorkspaceControls
{
public:
    virtual ~WorkspaceControls() = default;

    virtual void clearPageBox() = 0;
    // Controls as for a magazine without content.
    virtual void showMagazineWithoutContent() = 0;
    // Loads the movie into the main slot with the reload sequence and plays it.
    virtual void showWelcomeMovie(const std::string &moviePath) = 0;
    virtual void enableEditing() = 0;
    virtual void destroySidePanel() = 0;
    virtual void closeMainWindow() = 0;
};
