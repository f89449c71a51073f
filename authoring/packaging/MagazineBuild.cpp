/*
 * Drives one magazine build from the build dialog. build checks that a cover, a back cover and
 * pages exist, prepares the player's build files, has MagazineExecutable write the output into a
 * PendingFile, restores the player template, patches the icon into the pending file and only then
 * commits it, so the committed magazine already carries its icon. writeMagazineExecutable and
 * build share state.pathErrorShown: the first sets it after showing its own notice, and the second
 * then skips the generic failure box and clears it.
 */
#include "authoring/packaging/MagazineBuild.h"

#include "authoring/packaging/IconPatcher.h"
#include "authoring/packaging/MagazineExecutable.h"
#include "authoring/packaging/PendingFile.h"
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/MagazineSession.h"
#include "authoring/workspace/PlayerFiles.h"
#include "authoring/workspace/UserInterface.h"
#include "platform/FileSystem.h"

namespace {

// Must equal the length of OutputSuffix ("run" has three characters), since endsWithSuffix
// compares exactly this many trailing bytes.
constexpr std::size_t kSuffixLength = 3;

bool endsWithSuffix(const std::string &path)
{
    // The size test comes first so the subtraction cannot wrap; for "a.run", size 5, the
    // comparison starts at 2 and sees "run".
    return path.size() >= kSuffixLength
        && path.compare(path.size() - kSuffixLength, kSuffixLength, MagazineBuild::OutputSuffix) == 0;
}

} // namespace

MagazineBuild::MagazineBuild(MagazineSession &session, UserInterface &ui, std::uint32_t markerWord)
    : m_session(session)
    , m_ui(ui)
    , m_markerWord(markerWord)
{ }

bool MagazineBuild::validateOutputPath(const std::string &pathText, UserInterface &ui)
{
    // The empty case is tested first so it gets its own message rather than the wrong-path one.
    if (pathText.empty()) {
        ui.noticeDialog(NoPathMessage);
        return false;
    }
    if (!endsWithSuffix(pathText)) {
        ui.noticeDialog(WrongPathMessage);
        return false;
    }
    return true;
}

void MagazineBuild::chooseOutputPath()
{
    const auto chosen
        = m_ui.chooseSaveFile(OutputFilter, OutputSuffix, m_session.workspace().path(names::MyBookFolder));
    // A cancelled dialog leaves outputPath and the path box as they were.
    if (!chosen)
        return;
    m_session.state().outputPath = *chosen;
    m_ui.showBuildPath(*chosen);
}

bool MagazineBuild::build(const std::string &path)
{
    ProjectState &state = m_session.state();
    // Nothing is written until all three checks pass, and only the first missing item is reported.
    if (state.coverPath.empty()) {
        m_ui.noticeDialog(NoCoverMessage);
        return false;
    }
    if (state.backCoverPath.empty()) {
        m_ui.noticeDialog(NoBackCoverMessage);
        return false;
    }
    if (m_session.pages().isEmpty()) {
        m_ui.noticeDialog(NoPagesMessage);
        return false;
    }
    // Set before prepareBuildFiles and writeMagazineExecutable, which read the output path from
    // state.
    state.outputPath = path;
    PlayerFiles(m_session).prepareBuildFiles();

    PendingFile output;
    if (!writeMagazineExecutable(output)) {
        // A value of 1 means the not-creatable notice was already shown, so it is cleared instead
        // of showing a second message.
        if (state.pathErrorShown == 1)
            state.pathErrorShown = 0;
        else
            m_ui.messageBox(FailureCaption, FailureMessage);
        return false; // the player template keeps its build-time name
    }
    // Reached only after a complete write.
    PlayerFiles(m_session).restorePlayerTemplate();

    // The icon goes into the temporary path, not the target, so a refused icon never reaches the
    // committed file.
    if (!replaceIcon(output.temporaryPath())) {
        m_ui.noticeDialog(IconRefusedMessage);
        return false; // the pending output is deleted; an earlier magazine stays
    }
    // Commit renames the finished file over the target; if this fails, the target is left as it
    // was.
    if (!output.commit()) {
        m_ui.messageBox(FailureCaption, FailureMessage);
        return false;
    }
    m_ui.noticeDialog(SuccessMessage);
    m_ui.closeBuildDialog();
    return true;
}

bool MagazineBuild::writeMagazineExecutable(PendingFile &output)
{
    ProjectState &state = m_session.state();
    MagazineExecutable::Sources sources;
    sources.authoringExecutable = state.modulePath;
    sources.player = state.playerExePath;
    sources.pages = m_session.pages().paths();
    sources.playerMovie = state.buildMoviePath;
    sources.manifest = state.buildManifestPath;
    sources.background = state.backgroundPath;
    sources.cover = state.coverPath;
    sources.backCover = state.backCoverPath;
    // Only a musicFlag of exactly 1 selects the music; any other value appends the Workspace
    // filler as the tail.
    sources.tail = state.musicFlag == 1 ? state.musicPath : m_session.workspace().path(names::Filler);
    sources.pageCount = static_cast<std::uint32_t>(state.buildPageCount);
    sources.musicFlag = static_cast<std::uint32_t>(state.musicFlag);
    sources.markerWord = m_markerWord;

    const auto failure = MagazineExecutable::write(sources, state.outputPath, output,
                                                   [this](int done, int total) { m_ui.progress(done, total); });
    // Only this failure gets its own notice; every other failure is left to build's generic
    // message box.
    if (failure == MagazineExecutable::Failure::OutputNotCreatable) {
        m_ui.noticeDialog(OutputNotCreatableMessage);
        state.pathErrorShown = 1;
    }
    return failure == MagazineExecutable::Failure::None;
}

// Without an icon resource in the output the build goes on with the icon unchanged.
bool MagazineBuild::replaceIcon(const std::string &executable)
{
    IconPatcher patcher;
    if (!patcher.openTarget(executable) || !patcher.openIcon(m_session.state().iconPath))
        return false;
    // A failed open counts as a refusal. When no icon resource is found this returns true, and
    // when one is found only image 0 is replaced.
    return !patcher.locateIconResource() || patcher.replaceIcon(0);
}
