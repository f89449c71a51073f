/*
 * Turns each message, command id, key and control click into an operation on the open magazine's
 * session, the editing helpers or the control model, and then calls onChanged so a view can render
 * the new state. The cover, page and asset helpers and the navigation share the session, the model
 * and the user interface through one editing context. The session reaches back into the editor
 * through the WorkspaceControls overrides at the end of the file, and those overrides only rewrite
 * the control model. Window-level steps such as new, open, exit, preview and maximise keep the
 * ProjectState flags and the model in step. Nested routes return early, so one user action
 * notifies only once.
 */
#include "authoring/app/Editor.h"

#include "authoring/app/EnablingStates.h"
#include "authoring/app/MarkerRecord.h"
#include "authoring/editing/Layouts.h"
#include "authoring/packaging/MagazineBuild.h"
#include "authoring/packaging/ProjectFileOperations.h"
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/PlayerFiles.h"
#include "authoring/workspace/UserInterface.h"

// The session receives this editor as its WorkspaceControls. The four editing helpers are built on
// one context, so they all see the same session, controls and user interface.
Editor::Editor(std::string modulePath, UserInterface &ui, WebAddresses addresses)
    : m_session(std::move(modulePath), *this)
    , m_ui(ui)
    , m_addresses(std::move(addresses))
    , m_context{m_session, m_controls, ui}
    , m_covers(m_context)
    , m_pages(m_context)
    , m_assets(m_context)
    , m_navigation(m_context, m_covers)
    , m_contents(m_session, ui)
{
}

// The order matters: the session starts first, then the start state is applied, and only then is
// the welcome movie put into the main slot, because ApplyStart calls showOnly on that slot.
void Editor::initialise()
{
    m_session.initialise();
    states::ApplyStart(m_controls);
    m_controls.showMovie(m_controls.mainSlot(), m_session.workspace().path(names::WelcomeMovie));
    changed();
}

void Editor::changed()
{
    // A change with no view attached is simply not reported.
    if (onChanged)
        onChanged();
}

// ---- the routing table -------------------------------------------------------------

void Editor::onMessage(int message, const std::string &text)
{
    switch (message) {
    case BeginEditingMessage: m_covers.beginEditing(); break;
    case InsertCoverMessage: m_covers.insertCover(); break;
    case InsertBackCoverMessage: m_covers.insertBackCover(); break;
    case ShowCoverMessage: m_covers.showCover(); break;
    case ShowBackCoverMessage: m_covers.showBackCover(); break;
    case InsertMusicMessage: m_assets.insertMusic(); break;
    case InsertBackgroundMessage: m_assets.insertBackground(); break;
    // Returns instead of breaking because onCommand calls changed itself, and breaking would
    // report the change twice.
    case ReplacePageMessage: onCommand(ReplacePageCommand); return;
    case BuildDialogMessage: m_ui.runDialog(UserInterface::Dialog::Build); break;
    case DefaultIconMessage: m_assets.useDefaultIcon(); break;
    case ChooseIconMessage: m_assets.chooseIcon(); break;
    // A fresh MagazineBuild is made for each request, so no build state survives between messages;
    // text carries the path sent by the build dialog.
    case BuildMessage: MagazineBuild(m_session, m_ui, MarkerRecord::markerWord()).build(text); break;
    case ChooseOutputMessage: MagazineBuild(m_session, m_ui, MarkerRecord::markerWord()).chooseOutputPath(); break;
    case InsertPagesMessage: m_pages.insertPagesGuarded(); break;
    case NextPageMessage: m_navigation.nextPage(); break;
    case PreviousPageMessage: m_navigation.previousPage(); break;
    case PreviewMessage: preview(); break;
    case SaveMessage: save(); break;
    case HidePanelMessage: showSidePanel(false); break;
    case SaveThenExitMessage:
        save();
        exitEditor();
        break;
    case SaveThenNewMessage:
        // Only a save that succeeded may be followed by clearing the magazine.
        save();
        // savedFlag is the only sign read back from save(). A cancelled or failed save leaves it
        // unset, and then the magazine is not cleared.
        if (m_session.state().savedFlag == 1)
            m_session.beginNewMagazine();
        break;
    case SaveThenOpenMessage:
        save();
        if (m_session.state().savedFlag == 1)
            openWithDialog();
        break;
    // Exiting without saving skips the save question and goes straight to the session's exit
    // clean-up.
    case ExitWithoutSavingMessage: m_session.cleanUpAtExit(); break;
    case NewWithoutSavingMessage: m_session.beginNewMagazine(); break;
    case OpenWithoutSavingMessage: openWithDialog(); break;
    case InsertTextMessage: m_ui.runDialog(UserInterface::Dialog::Text); break;
    case HelpMessage: openHelp(); break;
    // Unknown messages return early and skip the change notification.
    default: return;
    }
    changed();
}

void Editor::onCommand(int id)
{
    switch (id) {
    case NewCommand: newMagazine(); break;
    case OpenCommand: openMagazine(); break;
    // Routed through onMessage so preview has one path, and that path reports the change itself.
    case PreviewCommand: onMessage(PreviewMessage); return;
    case SaveCommand: save(); break;
    case UploadCommand: m_ui.runDialog(UserInterface::Dialog::Upload); break;
    case BuildCommand: m_ui.runDialog(UserInterface::Dialog::Build); break;
    case ExitCommand: exitEditor(); break;
    case InsertCoverCommand: m_covers.insertCover(); break;
    case InsertBackCoverCommand: m_covers.insertBackCover(); break;
    case ContentsCommand: m_contents.open(); break;
    case InsertPagesCommand: m_pages.insertPages(); break;
    case InsertTextCommand: m_ui.runDialog(UserInterface::Dialog::Text); break;
    case DeletePageCommand: m_pages.deleteCurrentPage(); break;
    case ReplacePageCommand:
        // viewMode picks what is replaced: -1 is the cover, -2 the back cover, and any other value
        // the current inner page.
        switch (m_session.state().viewMode) {
        case -1: m_covers.replaceCover(); break;
        case -2: m_covers.replaceBackCover(); break;
        default: m_pages.replaceCurrentPage(); break;
        }
        break;
    case InsertMusicCommand: m_assets.insertMusic(); break;
    case InsertBackgroundCommand: m_assets.insertBackground(); break;
    case ForumCommand: m_ui.openUrl(m_addresses.forum); break;
    case MaterialsCommand: m_ui.openUrl(m_addresses.materials); break;
    case HomeCommand: m_ui.openUrl(m_addresses.home); break;
    case ShowPanelCommand: showSidePanel(true); break;
    case HelpCommand: openHelp(); break;
    case AboutCommand: m_ui.runDialog(UserInterface::Dialog::About); break;
    case UpdaterCloseCommand:
        // The updater needs the program gone: no question, unsaved work is dropped.
        destroyed();
        closeMainWindow();
        break;
    case SystemAboutCommand: m_ui.runDialog(UserInterface::Dialog::PlainAbout); break;
    case HiddenButtonCommand:
    // HiddenButtonCommand and unknown ids change nothing and send no notification.
    default: return;
    }
    changed();
}

bool Editor::onKey(EditorKey key, bool alt)
{
    switch (key) {
    case EditorKey::Enter:
        // An empty box or a value of zero, such as "0" or "00", moves nowhere, but Enter still
        // counts as taken.
        if (!m_controls.pageBox.empty() && PageNavigation::decimalValue(m_controls.pageBox) != 0) {
            m_navigation.goToPage(m_controls.pageBox);
            changed();
        }
        return true;
    // Escape is swallowed so it reaches no normal dispatch.
    case EditorKey::Escape: return true;
    case EditorKey::F:
    case EditorKey::E:
    case EditorKey::W:
    case EditorKey::H:
        if (!alt)
            return false;
        // Alt+F, Alt+E, Alt+W and Alt+H only record which menu to open. The view pops it up and
        // then calls menuPoppedUp to clear the request.
        m_controls.menuToPopUp = key == EditorKey::F   ? Menu::File
                                 : key == EditorKey::E ? Menu::Edit
                                 : key == EditorKey::W ? Menu::Site
                                                       : Menu::Help;
        changed();
        return true;
    case EditorKey::Y:
        if (!alt)
            return false;
        onMessage(PreviewMessage);
        return true;
    case EditorKey::Other: return false;
    }
    return false;
}

void Editor::onContentsCommand(const std::string &command, const std::string &argument)
{
    m_contents.onCommand(command, argument);
    changed();
}

void Editor::preparePreview()
{
    PlayerFiles(m_session).preparePreview();
}

void Editor::clickButton(const std::string &stem)
{
    const ControlState &button = m_controls.button(stem);
    // A click on a disabled or hidden button is ignored, so the enabling states in the model also
    // guard the routes.
    if (!button.enabled || !button.visible)
        return;
    // The lookup tables are built on the first click and shared by every later click. Command
    // stems are tried first, then message stems, then menus.
    static const std::map<std::string, int> kCommands = {
        {"new", NewCommand},        {"open", OpenCommand},         {"saved", SaveCommand},
        {"upload", UploadCommand},  {"build", BuildCommand},       {"cover", InsertCoverCommand},
        {"back", InsertBackCoverCommand}, {"index", ContentsCommand}, {"res", InsertPagesCommand},
        {"change", ReplacePageCommand}, {"text", InsertTextCommand}, {"del", DeletePageCommand},
        {"music", InsertMusicCommand}, {"bg", InsertBackgroundCommand}, {"wizard", ShowPanelCommand},
    };
    static const std::map<std::string, int> kMessages = {
        {"pre", PreviewMessage}, {"next1", PreviousPageMessage}, {"last1", NextPageMessage}};
    static const std::map<std::string, Menu> kMenus = {{"filemenu", Menu::File}, {"editmenu", Menu::Edit},
                                                        {"premenu", Menu::Preview}, {"site", Menu::Site},
                                                        {"helpmenu", Menu::Help}};
    if (const auto command = kCommands.find(stem); command != kCommands.end())
        return onCommand(command->second);
    if (const auto message = kMessages.find(stem); message != kMessages.end())
        return onMessage(message->second);
    if (const auto menu = kMenus.find(stem); menu != kMenus.end()) {
        m_controls.menuToPopUp = menu->second;
    } else if (stem == "close") {
        // In preview, close leaves the preview; otherwise it runs the exit path with its save
        // question.
        if (m_session.state().previewMode == 1)
            leavePreview();
        else
            exitEditor();
    } else if (stem == "max") {
        toggleMaximize();
    } else if (stem == "min") {
        // A counter rather than a flag, so each click is a new request that the view can tell
        // apart from the last one it handled.
        ++m_controls.minimizeRequests;
    } else if (stem == "edit") {
        leavePreview();
    } else if (stem == "icon") {
        m_assets.chooseIcon();
    }
    // Every stem that got past the tables reaches this point, including unknown ones, so an
    // unknown click still reports a change.
    changed();
}

void Editor::clickPanelButton(const std::string &tooltip)
{
    const ControlState &button = m_controls.panelButton(tooltip);
    // Panel buttons also need the side panel itself to be visible.
    if (!button.enabled || !button.visible || !m_controls.sidePanel().visible)
        return;
    static const std::map<std::string, int> kMessages = {
        {"替换当前页", ReplacePageMessage}, {"插入音乐", InsertMusicMessage}, {"插入文字", InsertTextMessage},
        {"插入背景", InsertBackgroundMessage}, {"关闭", HidePanelMessage},  {"封面", ShowCoverMessage},
        {"上一页", PreviousPageMessage},    {"下一页", NextPageMessage},     {"封底", ShowBackCoverMessage}};
    if (const auto message = kMessages.find(tooltip); message != kMessages.end())
        return onMessage(message->second);
    // Only this tooltip changes the panel directly; any other unlisted tooltip does nothing and
    // reports no change.
    if (tooltip == "收缩") {
        m_navigation.toggleSidePanel();
        changed();
    }
}

void Editor::clickGuideButton(const std::string &caption)
{
    const ControlState &button = m_controls.guideButton(caption);
    // Guide buttons check only their own enabling and the panel's visibility, not their own
    // visibility.
    if (!button.enabled || !m_controls.sidePanel().visible)
        return;
    static const std::map<std::string, int> kMessages = {
        {"快速体验", BeginEditingMessage}, {"查看帮助", HelpMessage},  {"创建封面", InsertCoverMessage},
        {"创建内页", InsertPagesMessage},  {"创建封底", InsertBackCoverMessage}, {"预览杂志", PreviewMessage},
        {"保存杂志", SaveMessage},         {"生成杂志", BuildDialogMessage}};
    if (const auto message = kMessages.find(caption); message != kMessages.end())
        onMessage(message->second);
}

void Editor::doubleClickTitle()
{
    // Double-clicking the title during preview neither maximises nor restores the window.
    if (m_session.state().previewMode == 1)
        return;
    toggleMaximize();
    changed();
}

void Editor::setPageBoxText(const std::string &text)
{
    std::string digits;
    for (char c : text) {
        // Keeps the first two digits and drops everything else: "1a23" becomes "12". No change is
        // reported, so the box is only read when Enter is pressed.
        if (c >= '0' && c <= '9' && digits.size() < 2)
            digits.push_back(c);
    }
    m_controls.pageBox = digits;
}

void Editor::destroyed()
{
    // Guards the session's destroy clean-up against a second call, for example from the updater's
    // close and then from the view.
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_session.destroyCleanUp();
}

// ---- window-level operations -------------------------------------------------------

void Editor::newMagazine()
{
    const ProjectState &state = m_session.state();
    // The save question is asked only when there are pages and they are not saved; otherwise the
    // new magazine starts at once.
    if (m_session.pages().isEmpty() || state.savedFlag == 1) {
        m_session.beginNewMagazine();
        return;
    }
    switch (m_ui.confirmDialog(SaveQuestion)) {
    // Yes and No go through the routing table, so their work and the change notification come from
    // onMessage.
    case UserInterface::Answer::Yes: onMessage(SaveThenNewMessage); break;
    case UserInterface::Answer::No: onMessage(NewWithoutSavingMessage); break;
    case UserInterface::Answer::Cancel: break;
    }
}

void Editor::openMagazine()
{
    const ProjectState &state = m_session.state();
    // Follows the same rule as newMagazine: no pages or a saved project opens at once.
    if (m_session.pages().isEmpty() || state.savedFlag == 1) {
        openWithDialog();
        return;
    }
    switch (m_ui.confirmDialog(SaveQuestion)) {
    case UserInterface::Answer::Yes: onMessage(SaveThenOpenMessage); break;
    case UserInterface::Answer::No: onMessage(OpenWithoutSavingMessage); break;
    case UserInterface::Answer::Cancel: break;
    }
}

void Editor::exitEditor()
{
    const ProjectState &state = m_session.state();
    // Follows the same rule as newMagazine: no pages or a saved project exits at once. Cancel
    // keeps the editor running.
    if (m_session.pages().isEmpty() || state.savedFlag == 1) {
        m_session.cleanUpAtExit();
        return;
    }
    switch (m_ui.confirmDialog(SaveQuestion)) {
    case UserInterface::Answer::Yes: onMessage(SaveThenExitMessage); break;
    case UserInterface::Answer::No: onMessage(ExitWithoutSavingMessage); break;
    case UserInterface::Answer::Cancel: break;
    }
}

void Editor::preview()
{
    ProjectState &state = m_session.state();
    // Preview always shows a maximised window. The earlier size is not recorded, so leaving with
    // restoreWindow un-maximises even a window that was maximised before.
    if (state.maximized == 0) {
        state.maximized = 1;
        m_controls.windowMaximized = true;
        m_controls.restoreLook = true;
    }
    SidePanelState &panel = m_controls.sidePanel();
    // The panel's visibility is stored in the project state so that leavePreview can restore it.
    state.panelWasVisible = panel.visible ? 1 : 0;
    panel.visible = false;

    state.previewMode = 1;
    m_controls.preLit = true;

    m_controls.showOnly(m_controls.previewSlot());
    m_controls.pageBoxVisible = false;
    m_controls.showButtons(ControlModel::toolbar(), false);
    m_controls.showButtons({"next1", "last1"}, false);

    // Edit is the one way back enabled here, and the file buttons are turned off while previewing.
    m_controls.button("edit").enabled = true;
    m_controls.enableButtons(ControlModel::fileButtons(), false);
    // The player files are prepared last, after the model already shows the preview slot.
    preparePreview();
}

void Editor::leavePreview(bool restoreWindow)
{
    ProjectState &state = m_session.state();
    // The panel comes back as it was when preview began.
    m_controls.sidePanel().visible = state.panelWasVisible == 1;
    if (restoreWindow) {
        // restoreWindow is false only from toggleMaximize, which has already cleared these same
        // fields.
        state.maximized = 0;
        m_controls.windowMaximized = false;
        m_controls.restoreLook = false;
    }
    state.previewMode = 0;
    m_controls.preLit = false;
    m_controls.showOnly(m_controls.mainSlot());
    m_controls.pageBoxVisible = true;
    m_controls.showButtons(ControlModel::toolbar(), true);
    m_controls.showButtons({"next1", "last1"}, true);
    m_controls.enableButtons(ControlModel::fileButtons(), true);
}

void Editor::toggleMaximize()
{
    ProjectState &state = m_session.state();
    if (state.maximized == 0) {
        state.maximized = 1;
        m_controls.windowMaximized = true;
        m_controls.restoreLook = true;
        return;
    }
    state.maximized = 0;
    m_controls.windowMaximized = false;
    m_controls.restoreLook = false;
    // Un-maximising during preview also ends the preview, because preview needs the maximised
    // window.
    if (state.previewMode == 1)
        leavePreview(false);
}

void Editor::save()
{
    // Each call makes its own ProjectFileOperations; callers learn the outcome only from
    // savedFlag.
    ProjectFileOperations(m_session, m_ui).save();
}

void Editor::openWithDialog()
{
    ProjectFileOperations(m_session, m_ui).openWithDialog();
}

void Editor::openAtStart()
{
    ProjectFileOperations(m_session, m_ui).openAtStart();
    // Reports a change itself because it is called from outside the routing table.
    changed();
}

void Editor::showSidePanel(bool visible)
{
    m_controls.sidePanel().visible = visible;
}

void Editor::openHelp()
{
    m_ui.openDocument(m_session.workspace().path(names::Help));
}

// ---- WorkspaceControls --------------------------------------------------------------

void Editor::clearPageBox()
{
    m_controls.pageBox.clear();
}

void Editor::showMagazineWithoutContent()
{
    // The WorkspaceControls overrides below are how the session changes the window. Each one only
    // edits the control model and leaves the change notification to the caller.
    states::ApplyWithoutContent(m_controls);
}

void Editor::showWelcomeMovie(const std::string &moviePath)
{
    m_controls.showMovie(m_controls.mainSlot(), moviePath);
}

void Editor::enableEditing()
{
    states::ApplyEditingEnabled(m_controls);
}

void Editor::destroySidePanel()
{
    m_controls.sidePanel().visible = false;
}

void Editor::closeMainWindow()
{
    // Only a flag in the model; the view closes the real window when it sees it.
    m_controls.windowClosed = true;
}

void Editor::showMovie(MovieSlot slot, const std::string &moviePath)
{
    switch (slot) {
    case MovieSlot::Main: m_controls.showMovie(m_controls.mainSlot(), moviePath); break;
    case MovieSlot::Preview: m_controls.showMovie(m_controls.previewSlot(), moviePath); break;
    case MovieSlot::Contents: m_controls.showMovie(m_controls.contentsSlot(), moviePath); break;
    }
}

void Editor::showContentsEditorLayout()
{
    // The contents editor takes the whole view, with the same toolbar and navigation hiding as in
    // preview but with the file buttons left alone.
    m_controls.showOnly(m_controls.contentsSlot());
    m_controls.pageBoxVisible = false;
    m_controls.showButtons(ControlModel::toolbar(), false);
    m_controls.showButtons({"next1", "last1"}, false);
}

void Editor::showEditingLayout()
{
    m_controls.showOnly(m_controls.mainSlot());
    m_controls.pageBoxVisible = true;
    m_controls.showButtons(ControlModel::toolbar(), true);
    m_controls.showButtons({"next1", "last1"}, true);
}

void Editor::showMainMovieOnly()
{
    m_controls.showOnly(m_controls.mainSlot());
}

void Editor::restorePreviewButton()
{
    m_controls.preLit = false;
}

void Editor::enableFileButtons()
{
    m_controls.enableButtons(ControlModel::fileButtons(), true);
}

void Editor::showOpenedMagazine(bool hasCover)
{
    // Applies the full opened state; hasCover decides whether replacing is enabled.
    states::ApplyOpened(m_controls, hasCover);
}
