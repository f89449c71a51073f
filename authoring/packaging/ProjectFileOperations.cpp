/*
 * Ties the session, the dialogs and the project format together: save() gathers the open magazine
 * into a ProjectContent for ProjectFileWriter, while opening resets the session, lets
 * ProjectFileReader unpack the file into the Workspace, then points the session state at the
 * unpacked names. Both directions forward progress to the user interface and show the format's
 * messages. A failed open shows a message and begins a new magazine again.
 */
#include "authoring/packaging/ProjectFileOperations.h"

#include "authoring/packaging/ProjectFileReader.h"
#include "authoring/packaging/ProjectFileWriter.h"
#include "authoring/packaging/ProjectFormat.h"
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/MagazineSession.h"
#include "authoring/workspace/PlayerFiles.h"
#include "authoring/workspace/UserInterface.h"
#include "authoring/workspace/WorkspaceControls.h"
#include "platform/FileSystem.h"

namespace {

constexpr const char kSaveFilter[] = "生成的杂志文件(*.vq)|*.vq||";
constexpr const char kOpenFilter[] = "VORN杂志文件(*.vq)|*.vq||";
constexpr const char kProjectExtension[] = "vq";
constexpr const char kNoPagesNotice[] = "您还没有插入内页，请插入内页！";
constexpr const char kSavedNotice[] = "杂志保存成功!";
constexpr const char kSaveFailedNotice[] = "杂志保存失败!";
constexpr const char kTooOldCaption[] = "提示";
constexpr const char kTooOldMessage[] = "您的杂志文件可能太旧了，最新版本不支持，对您的使用不便我们表示歉意!";

// Pictures and Oldest layouts keep their background under a separate Workspace name that
// takeOpenedProject fills in.
bool storesOldestBackground(ProjectLayoutKind kind)
{
    return kind == ProjectLayoutKind::Pictures || kind == ProjectLayoutKind::Oldest;
}

} // namespace

ProjectFileOperations::ProjectFileOperations(MagazineSession &session, UserInterface &ui)
    : m_session(session)
    , m_ui(ui)
{ }

void ProjectFileOperations::save()
{
    if (m_session.pages().isEmpty()) {
        m_ui.noticeDialog(kNoPagesNotice);
        return;
    }
    const std::optional<std::string> path = m_ui.chooseSaveFile(kSaveFilter, kProjectExtension, {});
    if (!path)
        return;
    ProjectState &state = m_session.state();
    state.saveProjectPath = *path;
    // Prepared before writeProjectFile(), which collects Workspace paths such as the manifest into
    // the project; the template is restored only after a successful write.
    PlayerFiles(m_session).prepareBuildFiles();
    if (!writeProjectFile()) {
        // The template keeps its build-time name; the next build or save takes it as it is.
        m_ui.noticeDialog(kSaveFailedNotice);
        return;
    }
    PlayerFiles(m_session).restorePlayerTemplate();
    m_ui.noticeDialog(kSavedNotice);
    state.savedFlag = 1;
}

void ProjectFileOperations::openWithDialog()
{
    if (const std::optional<std::string> path = m_ui.chooseOpenFile(kOpenFilter, {}))
        openProject(*path);
}

void ProjectFileOperations::openAtStart()
{
    ProjectState &state = m_session.state();
    if (state.openProjectPath.empty())
        return;
    // openAtStart is cleared only on success, so a failed open leaves it as it was.
    if (openProject(state.openProjectPath))
        state.openAtStart = 0;
}

bool ProjectFileOperations::openProject(const std::string &path)
{
    ProjectState &state = m_session.state();
    // Covers and pages are cleared and a new magazine begun before reading, so nothing from the
    // previous magazine mixes into the opened one.
    state.coverPath.clear();
    state.backCoverPath.clear();
    state.openProjectPath = path;
    m_session.pages().clear();
    m_session.beginNewMagazine();
    if (readProjectFile()) {
        state.savedFlag = 1;
        return true;
    }
    m_ui.messageBox(kTooOldCaption, kTooOldMessage);
    // The session is begun afresh again after the message, so the failed open ends in an empty new
    // magazine.
    m_session.beginNewMagazine();
    return false;
}

bool ProjectFileOperations::writeProjectFile()
{
    const ProjectFileWriter::Writing writing
        = ProjectFileWriter::write(projectContent(), m_session.state().saveProjectPath,
                                   [this](int done, int total) { m_ui.progress(done, total); });
    // The writer's caption and message are shown only when it supplied a message; its written flag
    // alone decides success.
    if (!writing.message.empty())
        m_ui.messageBox(writing.caption, writing.message);
    return writing.written;
}

bool ProjectFileOperations::readProjectFile()
{
    const ProjectFileReader reader(m_session.workspace());
    const ProjectFileReader::Reading reading
        = reader.read(m_session.state().openProjectPath, [this](int done, int total) { m_ui.progress(done, total); });
    // The reader gives no caption, so its message shows with an empty one; a missing layout fails
    // the open even when no message was shown.
    if (!reading.message.empty())
        m_ui.messageBox({}, reading.message);
    if (!reading.layout)
        return false;
    takeOpenedProject(*reading.layout);
    return true;
}

ProjectContent ProjectFileOperations::projectContent() const
{
    const Workspace &workspace = m_session.workspace();
    const ProjectState &state = m_session.state();
    const PageList &pages = m_session.pages();

    ProjectContent content;
    content.musicFlag = state.musicFlag;
    content.contentsFlag = state.contentsFlag;
    content.pageKinds = pages.kinds();
    content.contentsText = state.contentsText;
    content.listNumText = state.listNumText;
    content.contentsInfoText = state.contentsInfoText;
    // The flags record only whether a cover path was chosen; with none, the default Workspace
    // cover is stored as the member below.
    content.coverFlag = state.coverPath.empty() ? projectformat::NoOwnCoverFlag : projectformat::OwnCoverFlag;
    content.backCoverFlag = state.backCoverPath.empty() ? projectformat::NoOwnCoverFlag : projectformat::OwnCoverFlag;

    // Members go in a fixed order: every page, cover, background, manifest, the contents list only
    // when contentsFlag is 1, back cover, then the tail, which is the music when musicFlag is 1
    // and the filler otherwise.
    auto &members = content.members;
    for (const std::string &page : pages.paths())
        members.push_back({ MemberRole::Page, page });
    members.push_back(
        { MemberRole::Cover, state.coverPath.empty() ? workspace.path(names::DefaultCover) : state.coverPath });
    members.push_back({ MemberRole::Background, state.backgroundPath });
    members.push_back({ MemberRole::Manifest, workspace.path(names::BuildManifest) });
    if (state.contentsFlag == 1)
        members.push_back({ MemberRole::ContentsList, workspace.path(names::ContentsList) });
    members.push_back({ MemberRole::BackCover,
                        state.backCoverPath.empty() ? workspace.path(names::DefaultBackCover) : state.backCoverPath });
    members.push_back({ MemberRole::Tail, state.musicFlag == 1 ? state.musicPath : workspace.path(names::Filler) });
    return content;
}

void ProjectFileOperations::takeOpenedProject(const ProjectLayout &layout)
{
    const Workspace &workspace = m_session.workspace();
    ProjectState &state = m_session.state();
    PageList &pages = m_session.pages();

    pages.clear();
    const ProjectFileReader reader(workspace);
    // Positions run from 1, so page 1 takes pageKinds[0]; pageKinds must hold at least pageCount
    // entries.
    for (int position = 1; position <= layout.pageCount; ++position)
        pages.append({ reader.pagePath(layout, position), layout.pageKinds[static_cast<std::size_t>(position - 1)] });
    state.musicFlag = layout.musicFlag;
    state.musicPath = workspace.path(names::Music);
    // Layouts without cover flags are taken as having both own covers, so the modified cover names
    // are used.
    const bool ownCover = !layout.hasCoverFlags || layout.coverFlag == projectformat::OwnCoverFlag;
    const bool ownBackCover = !layout.hasCoverFlags || layout.backCoverFlag == projectformat::OwnCoverFlag;
    state.coverPath = ownCover ? workspace.path(names::ModifiedCover) : std::string();
    state.backCoverPath = ownBackCover ? workspace.path(names::ModifiedBackCover) : std::string();
    // Without contents strings the current contents settings are kept as they were.
    if (layout.hasContentsStrings) {
        state.contentsFlag = layout.contentsFlag;
        state.contentsText = layout.contentsText;
        state.listNumText = layout.listNumText;
        state.contentsInfoText = layout.contentsInfoText;
    }
    if (storesOldestBackground(layout.kind)) {
        // These layouts name "back\bg.jpg" as the background, which nothing else writes:
        // it gets the background the Workspace now shows, so later saves and builds find it.
        state.backgroundPath = workspace.path(names::OldestProjectBackground);
        platform::copyFile(workspace.path(names::Background), state.backgroundPath);
    } else {
        state.backgroundPath = workspace.path(names::Background);
    }
    // Resets the view to the first page before the controls show the opened magazine and its
    // cover.
    state.currentPage = 0;
    m_session.controls().showOpenedMagazine(ownCover);
    showOpenedCover();
}

void ProjectFileOperations::showOpenedCover()
{
    const Workspace &workspace = m_session.workspace();
    const bool ownCover = !m_session.state().coverPath.empty();
    // Copies whichever cover is in use to the preview picture name before the cover movie is shown
    // in the main slot.
    platform::copyFile(workspace.path(ownCover ? names::ModifiedCover : names::DefaultCover),
                       workspace.path(names::CoverPreviewPicture));
    m_session.controls().showMovie(MovieSlot::Main, workspace.path(names::CoverMovie));
}
