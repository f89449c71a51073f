/*
 * Test double for WorkspaceControls. It turns each call into a short text line in calls, so a test
 * can compare the whole sequence of window actions with one vector. The movie slot and the cover
 * flag are written into the line.
 */
#pragma once

#include "authoring/workspace/WorkspaceControls.h"

#include <string>
#include <vector>

// Records every call of the window side as a short line, in order.
struct RecordingControls : WorkspaceControls {
    // Grows for the whole fixture; tests clear it after setup so only the calls of the operation
    // under test remain.
    std::vector<std::string> calls;

    void clearPageBox() override { calls.push_back("clearPageBox"); }
    void showMagazineWithoutContent() override { calls.push_back("withoutContent"); }
    void showWelcomeMovie(const std::string &path) override { calls.push_back("welcome " + path); }
    void enableEditing() override { calls.push_back("enableEditing"); }
    void destroySidePanel() override { calls.push_back("destroySidePanel"); }
    void closeMainWindow() override { calls.push_back("close"); }
    void showMovie(MovieSlot slot, const std::string &path) override
    {
        // Indexed by the enum's underlying value, so this order must match MovieSlot: Main,
        // Preview, Contents.
        static const char *const slotNames[] = { "main", "preview", "contents" };
        calls.push_back(std::string("movie ") + slotNames[static_cast<int>(slot)] + " " + path);
    }
    void showContentsEditorLayout() override { calls.push_back("contentsEditorLayout"); }
    void showEditingLayout() override { calls.push_back("editingLayout"); }
    void showMainMovieOnly() override { calls.push_back("mainMovieOnly"); }
    void restorePreviewButton() override { calls.push_back("restorePreviewButton"); }
    void enableFileButtons() override { calls.push_back("enableFileButtons"); }
    void showOpenedMagazine(bool hasCover) override
    {
        // The flag is kept as a suffix so tests can tell an opened magazine with its own cover
        // from one without.
        calls.push_back(hasCover ? "openedMagazine cover" : "openedMagazine");
    }
};
