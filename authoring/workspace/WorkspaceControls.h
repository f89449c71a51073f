#pragma once

#include <string>

// The three movie slots of the main window.
enum class MovieSlot {
    Main, // "MyFlash": welcome, cover, page and back-cover views
    Preview, // "MypreFlash": the whole-magazine preview
    Contents, // "MyindexFlash": the contents editor
};

// What the Workspace operations ask of the window side: the page box, the enabling
// states, the movie slots, the side panel and the window itself. The editor core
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

    // Loads the movie into the slot with the reload sequence (placeholder movie, the movie,
    // play, loop) and plays it. The caller has already put the files it shows in place.
    virtual void showMovie(MovieSlot slot, const std::string &moviePath) = 0;
    // The contents editor fills the window: the main and preview slots and the page box
    // hidden, the contents slot shown, the toolbar and both page buttons hidden.
    virtual void showContentsEditorLayout() = 0;
    // Back to editing: the preview and contents slots hidden; the main slot, the page box,
    // the toolbar and both page buttons shown.
    virtual void showEditingLayout() = 0;
    // The preview and contents slots hidden and the main slot shown; nothing else changes.
    virtual void showMainMovieOnly() = 0;
    // The `pre` button gets its normal four images back and is repainted.
    virtual void restorePreviewButton() = 0;
    // The `saved`, `upload`, `build`, `new` and `open` buttons enabled.
    virtual void enableFileButtons() = 0;
    // The controls after a project was opened: as after a new magazine, plus `back`, the
    // next-page buttons and item 32779 enabled, the previous-page buttons disabled,
    // `change` enabled when the project has its own cover; guide page 2 in the side panel.
    virtual void showOpenedMagazine(bool hasCover) = 0;
};
