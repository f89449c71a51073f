/*
 * Implements WorkspaceControls with a plain window: most control calls are empty, only a movie for
 * the main slot is shown (as its path), and closeMainWindow closes this window.
 */
#pragma once

#include "authoring/workspace/WorkspaceControls.h"

#include <QWidget>

class QLabel;

// A plain window over the open magazine until the skinned main window takes its place.
class PlaceholderWindow : public QWidget, public WorkspaceControls
{
    Q_OBJECT
public:
    explicit PlaceholderWindow(QWidget *parent = nullptr);

    void clearPageBox() override {}
    void showMagazineWithoutContent() override {}
    void showWelcomeMovie(const std::string &moviePath) override;
    void enableEditing() override {}
    void destroySidePanel() override {}
    void closeMainWindow() override { close(); }
    void showMovie(MovieSlot slot, const std::string &moviePath) override
    {
        // Movies for the other slots are ignored.
        if (slot == MovieSlot::Main)
            showWelcomeMovie(moviePath);
    }
    void showContentsEditorLayout() override {}
    void showEditingLayout() override {}
    void showMainMovieOnly() override {}
    void restorePreviewButton() override {}
    void enableFileButtons() override {}
    void showOpenedMagazine(bool) override {}

private:
    QLabel *m_movie;
};
