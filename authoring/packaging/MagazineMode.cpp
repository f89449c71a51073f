/*
 * Plays a built magazine. play installs a TerminationWatch, sweeps stale run folders, creates a
 * private run folder and runs playIn inside an inner block, so the folder's lifetime ends before
 * the exit code is worked out. playIn reads the bundle appended after the authoring bytes, unpacks
 * it, shows any message, writes the icon and runs the player only when unpacking completed with no
 * signal, then deletes the player and any empty folders. The watch is shared: the unpacker polls
 * it to stop early, and the player run waits on it.
 */
#include "authoring/packaging/MagazineMode.h"

#include "authoring/packaging/BinaryFile.h"
#include "authoring/packaging/BoundBundle.h"
#include "authoring/packaging/EmbeddedIcon.h"
#include "authoring/packaging/MagazineRunFolder.h"
#include "authoring/packaging/MagazineUnpacker.h"
#include "authoring/packaging/PlayerProcess.h"
#include "authoring/packaging/TerminationWatch.h"
#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <cstdio>
#include <unistd.h>

namespace {

// For example, SIGTERM (15) gives an exit code of 143.
constexpr int kSignalExitBase = 128;

// The folders of the run, parents first, relative to T.
constexpr const char *kRunFolders[] = { "temp", "temp/swf", "temp/pic", "temp/mp3" };

void printMessage(const std::string &caption, const std::string &text)
{
    // With no caption the separator is dropped, giving "quib: text".
    std::fprintf(stderr, "quib: %s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
}

// Children before parents; a folder that still holds files stays.
void removeEmptyRunFolders(const std::string &folder)
{
    // rmdir fails on a folder that still holds files, and that result is ignored on purpose.
    for (auto it = std::rbegin(kRunFolders); it != std::rend(kRunFolders); ++it)
        ::rmdir(platform::joinPath(folder, *it).c_str());
}

} // namespace

MagazineMode::MagazineMode(MessageBox messageBox)
    : m_messageBox(messageBox ? std::move(messageBox) : MessageBox(printMessage))
{ }

int MagazineMode::play(const std::string &magazinePath, std::uint32_t authoringLength)
{
    TerminationWatch watch;
    using platform::PrivateTempFolder;
    // Sweeping happens before this run's folder exists, so the new folder cannot be swept.
    MagazineRunFolder::sweepStale(PrivateTempFolder::baseFolder(PrivateTempFolder::Use::RunsPrograms));
    {
        auto folder = MagazineRunFolder::create();
        if (!folder) {
            m_messageBox(MagazineUnpacker::ErrorCaption, FolderUnavailable);
            return 1;
        }
        playIn(magazinePath, authoringLength, folder->path(), watch);
    }
    // Read after the block, so a signal that arrived at any point during the run sets the exit
    // code.
    const int signal = watch.received();
    return signal != 0 ? kSignalExitBase + signal : 0;
}

MagazineMode::Outcome MagazineMode::playIn(const std::string &magazinePath, std::uint32_t authoringLength,
                                           const std::string &folder, const TerminationWatch &watch)
{
    for (const char *name : kRunFolders)
        platform::makeFolders(platform::joinPath(folder, name));
    const std::string temp = platform::joinPath(folder, kRunFolders[0]);
    const std::string player = platform::joinPath(temp, names::unpacked::Player);

    Outcome outcome;
    BinaryFile source;
    // An unopenable magazine returns both flags false with no message.
    if (!source.open(magazinePath, BinaryFile::Access::Read)) {
        removeEmptyRunFolders(folder);
        return outcome;
    }
    const BoundBundle::Reading reading = BoundBundle::read(source, authoringLength);
    const MagazineUnpacker::Unpacking unpacking = reading.bundle
        ? MagazineUnpacker::unpack(source, *reading.bundle, temp, [&watch] { return watch.received() != 0; })
        : MagazineUnpacker::refusal(reading);
    // Closed before the player runs, so the magazine file is not held open while it plays.
    source.close();
    if (!unpacking.message.empty())
        m_messageBox(unpacking.caption, unpacking.message);
    outcome.interrupted = unpacking.interrupted;

    // The watch is checked again because a signal can arrive after unpacking has finished.
    if (unpacking.complete && watch.received() == 0) {
        // The player shows the magazine's own icon as its window icon.
        platform::writeFileAtomically(platform::joinPath(temp, names::unpacked::Icon), EmbeddedIcon::iconFile(),
                                      platform::Flush::Later);
        const PlayerProcess::Ending ending = PlayerProcess::run(player, temp, watch);
        outcome.playerRan = ending.started;
        outcome.interrupted = ending.interrupted;
    }
    // Deleted whatever the outcome, including when unpacking stopped before the player was
    // written.
    platform::deleteFile(player);
    removeEmptyRunFolders(folder);
    return outcome;
}

int PlayBoundMagazine(const std::string &modulePath, std::uint32_t authoringLength,
                      const MagazineMode::MessageBox &messageBox)
{
    return MagazineMode(messageBox).play(modulePath, authoringLength);
}
