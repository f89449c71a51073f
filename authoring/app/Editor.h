#pragma once

#include "authoring/app/EditorCodes.h"
#include "authoring/editing/AssetEditing.h"
#include "authoring/editing/ControlModel.h"
#include "authoring/editing/CoverEditing.h"
#include "authoring/editing/EditingContext.h"
#include "authoring/editing/PageEditing.h"
#include "authoring/editing/PageNavigation.h"
#include "authoring/workspace/ContentsEditor.h"
#include "authoring/workspace/MagazineSession.h"
#include "authoring/workspace/WorkspaceControls.h"

#include <functional>
#include <string>

class UserInterface;

// The editor without a window: the open magazine, the model of every control, and the one
// table from messages, commands, keys and clicks to operations. Views render controls() and
// forward what the person does; nothing here draws.
class Editor : public WorkspaceControls
{
public:
    struct WebAddresses {
        std::string forum;
        std::string materials;
        std::string home;
    };

    static constexpr const char *SaveQuestion = "您的杂志还没保存,是否保存?";

    Editor(std::string modulePath, UserInterface &ui, WebAddresses addresses);
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;

    // The Workspace steps of start-up, the controls of a window without a magazine and the
    // welcome movie.
    void initialise();

    // Opens the project named on the command line, when there is one.
    void openAtStart();

    void onMessage(int message, const std::string &text = {});
    void onCommand(int id);
    // True when the key was taken; false lets it go on to normal dispatch.
    bool onKey(EditorKey key, bool alt);
    // What the contents editor movie reports through its slot.
    void onContentsCommand(const std::string &command, const std::string &argument);

    void clickButton(const std::string &stem);
    void clickPanelButton(const std::string &tooltip);
    void clickGuideButton(const std::string &caption);
    void doubleClickTitle();
    // The view types into the page box; only digits, at most two.
    void setPageBoxText(const std::string &text);
    void destroyed();

    const ControlModel &controls() const { return m_controls; }
    MagazineSession &session() { return m_session; }
    const MagazineSession &session() const { return m_session; }

    // Called after every change so views can render again.
    std::function<void()> onChanged;

    // WorkspaceControls
    void clearPageBox() override;
    void showMagazineWithoutContent() override;
    void showWelcomeMovie(const std::string &moviePath) override;
    void enableEditing() override;
    void destroySidePanel() override;
    void closeMainWindow() override;
    void showMovie(MovieSlot slot, const std::string &moviePath) override;
    void showContentsEditorLayout() override;
    void showEditingLayout() override;
    void showMainMovieOnly() override;
    void restorePreviewButton() override;
    void enableFileButtons() override;
    void showOpenedMagazine(bool hasCover) override;

    // The view has popped up the menu it was asked for.
    void menuPoppedUp() { m_controls.menuToPopUp.reset(); }

private:
    void newMagazine();
    void openMagazine();
    void exitEditor();
    void preview();
    void leavePreview(bool restoreWindow = true);
    void toggleMaximize();
    void showSidePanel(bool visible);
    void save();
    void openWithDialog();
    void openHelp();
    void preparePreview();
    void changed();

    MagazineSession m_session;
    ControlModel m_controls;
    UserInterface &m_ui;
    WebAddresses m_addresses;
    EditingContext m_context;
    CoverEditing m_covers;
    PageEditing m_pages;
    AssetEditing m_assets;
    PageNavigation m_navigation;
    ContentsEditor m_contents;
    bool m_destroyed = false;
};
