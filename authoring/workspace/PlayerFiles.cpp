/*
 * Stages the player's files in the Workspace. preparePreview writes the preview manifest, copies
 * each page under the name that manifest gives it, then loads the preview player.
 * prepareBuildFiles renames the player template to its build-time name, records the build paths in
 * ProjectState and writes the build manifest; restorePlayerTemplate moves the template back.
 */
#include "authoring/workspace/PlayerFiles.h"

#include "authoring/workspace/ContentsList.h"
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/FlipbookManifest.h"
#include "authoring/workspace/MagazineSession.h"
#include "authoring/workspace/WorkspaceControls.h"
#include "platform/FileSystem.h"

namespace {

// The files of the preview folder, under the names the preview manifest gives.
constexpr const char *kPreviewPicturePage = "%s//all//pic//%d.jpg";
// These names must agree with the manifest's naming (position by kind, fengmian.jpg and
// fengdi.jpg), or the player looks for files that are not there.
constexpr const char *kPreviewMoviePage = "%s//all//pic//%d.swf";
constexpr const char *kPreviewCover = "%s//all//pic//fengmian.jpg";
constexpr const char *kPreviewBackCover = "%s//all//pic//fengdi.jpg";
// The placeholder is copied as 1.jpg, matching the manifest's file2=1.jpg for an empty magazine.
constexpr int kPlaceholderPosition = 1;

const std::string &orDefault(const std::string &path, const std::string &fallback)
{
    // This returns a reference to one of its arguments; the callers pass a temporary fallback,
    // which lives until the end of the full copyFile call.
    return path.empty() ? fallback : path;
}

} // namespace

PlayerFiles::PlayerFiles(MagazineSession &session)
    : m_session(session)
{ }

void PlayerFiles::preparePreview()
{
    const Workspace &workspace = m_session.workspace();
    FlipbookManifest::writeFile(workspace.path(names::PreviewManifest),
                                FlipbookManifest::previewText(m_session.pages(), m_session.state()));
    copyPreviewPages();
    m_session.controls().showMovie(MovieSlot::Preview, workspace.path(names::WholePreviewPlayer));
}

void PlayerFiles::copyPreviewPages()
{
    const Workspace &workspace = m_session.workspace();
    const PageList &pages = m_session.pages();
    const ProjectState &state = m_session.state();
    for (int position = 1; position <= pages.count(); ++position) {
        const PageEntry page = pages.at(position);
        // Uses the same rule as previewText, so page 2 of kind 'b' is copied to all/pic/2.swf.
        const char *target = page.kind == PageEntry::Movie ? kPreviewMoviePage : kPreviewPicturePage;
        platform::copyFile(page.path, workspace.path(target, position));
    }
    // An empty cover or back-cover path falls back to the skin's default picture.
    platform::copyFile(orDefault(state.coverPath, workspace.path(names::DefaultCover)), workspace.path(kPreviewCover));
    platform::copyFile(orDefault(state.backCoverPath, workspace.path(names::DefaultBackCover)),
                       workspace.path(kPreviewBackCover));
    if (pages.isEmpty())
        platform::copyFile(workspace.path(names::DefaultPage),
                           workspace.path(kPreviewPicturePage, kPlaceholderPosition));
    // The working background becomes all/bg.jpg, which the preview player reads beside its
    // manifest.
    platform::copyFile(workspace.path(names::Background), workspace.path(names::PreviewBackground));
}

void PlayerFiles::restorePlayerTemplate()
{
    const Workspace &workspace = m_session.workspace();
    platform::moveFile(workspace.path(names::PlayerDuringBuild), workspace.path(names::PlayerTemplate));
}

void PlayerFiles::prepareBuildFiles()
{
    const Workspace &workspace = m_session.workspace();
    ProjectState &state = m_session.state();
    // The template is renamed before anything else; restorePlayerTemplate undoes exactly this
    // move.
    platform::moveFile(workspace.path(names::PlayerTemplate), workspace.path(names::PlayerDuringBuild));
    state.playerExePath = workspace.path(names::PlayerDuringBuild);
    state.buildManifestPath = workspace.path(names::BuildManifest);
    state.buildMoviePath = workspace.path(names::BuildMovie);

    FlipbookManifest::writeFile(state.buildManifestPath, FlipbookManifest::buildText(m_session.pages(), state));
    // Each preparation appends another record while contentsFlag is 1.
    if (state.contentsFlag == 1)
        ContentsList::appendRecord(workspace, state);
    // This records the count the build manifest was written for.
    state.buildPageCount = m_session.pages().count();
}
