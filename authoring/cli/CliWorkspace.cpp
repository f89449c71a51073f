/*
 * Builds the private Workspace. It first requires the editor program in the program folder. It
 * then makes a private temporary folder that may run programs, creates the Workspace's folders
 * there and links the editor program. The large read-only files are then linked and the small ones
 * copied. Anything other than the editor program that is absent from the program folder is simply
 * left out.
 */
#include "authoring/cli/CliWorkspace.h"

#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/Workspace.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <unistd.h>

namespace {

constexpr const char *kEditorProgram = "%s/quib";

// Linked: programs and the player, which are large and only read.
constexpr const char *kLinked[] = { names::ImageTool, names::PlayerTemplate };

// Copied: small files that operations may replace in their Workspace.
constexpr const char *kCopied[]
    = { names::DefaultCover, names::DefaultBackCover, names::DefaultPage, names::DefaultBackground,
        names::DefaultIcon,  names::Filler,           names::BuildMovie };

// Parent folders are made first so the link can go into a fresh tree. ::symlink fails if the
// target already exists.
bool link(const std::string &from, const std::string &to)
{
    return platform::makeFolders(platform::parentFolder(to)) && ::symlink(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::optional<CliWorkspace> CliWorkspace::create(const std::string &programFolder, std::string &error)
{
    using platform::PrivateTempFolder;
    const Workspace shipped(programFolder);
    if (!platform::fileExists(shipped.path(kEditorProgram))) {
        error = "the editor program " + shipped.path(kEditorProgram) + " is missing";
        return std::nullopt;
    }
    // The folder must allow running programs, because the editor program linked into it is the
    // module the operations work from.
    auto folder = PrivateTempFolder::create("quib-cli-", PrivateTempFolder::Use::RunsPrograms);
    if (!folder) {
        error = "no private temporary folder could be made";
        return std::nullopt;
    }
    const Workspace own(folder->path());
    if (!own.createMissingFolders() || !link(shipped.path(kEditorProgram), own.path(kEditorProgram))) {
        error = "the private Workspace could not be made in " + folder->path();
        return std::nullopt;
    }
    for (const char *name : kLinked) {
        // The results of link and copyFile are not checked here, so a file that cannot be placed
        // is just absent from the Workspace.
        if (platform::fileExists(shipped.path(name)))
            link(shipped.path(name), own.path(name));
    }
    for (const char *name : kCopied) {
        if (platform::fileExists(shipped.path(name)))
            platform::copyFile(shipped.path(name), own.path(name));
    }
    return CliWorkspace(std::move(*folder));
}

std::string CliWorkspace::modulePath() const
{
    // Rebuilt from the folder on each call, so it names the link made in create and not the
    // shipped program.
    return Workspace(m_folder.path()).path(kEditorProgram);
}
