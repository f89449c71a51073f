/*
 * Opens a project file, lets ProjectLayout::read check its structure, then copies each member's
 * byte range to the Workspace name chosen by targetOf, reporting progress after each member. The
 * first member that cannot be written stops the read with no layout, leaving the members already
 * copied in place; only an unopenable manifest target gets its own message. pagePath picks a movie
 * or picture page name by the layout's page kind.
 */
#include "authoring/packaging/ProjectFileReader.h"

#include "authoring/packaging/BinaryFile.h"
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/Workspace.h"
#include "platform/Paths.h"

#include <fcntl.h>

namespace {

constexpr const char kManifestUnopenable[] = "文件打开flashtxt失败!";
constexpr mode_t kUnpackedFileMode = 0666; // less the umask

enum class Unpacked { Done, TargetUnopenable, CopyFailed };

// Copies the member's bytes into a fresh (truncated) target; the copy goes a bounded
// piece at a time, never the whole member through memory.
Unpacked unpack(const BinaryFile &source, const ProjectMember &member, const std::string &target)
{
    // O_TRUNC cuts an existing file to zero, so a longer earlier file leaves no stray bytes after
    // the copied member.
    const int fd
        = ::open(platform::normalizePath(target).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kUnpackedFileMode);
    if (fd < 0)
        return Unpacked::TargetUnopenable;
    BinaryFile out;
    out.adopt(fd);
    if (!out.copyFrom(source, member.offset, member.length) || !out.close())
        return Unpacked::CopyFailed;
    return Unpacked::Done;
}

} // namespace

ProjectFileReader::ProjectFileReader(const Workspace &workspace)
    : m_workspace(workspace)
{ }

ProjectFileReader::Reading ProjectFileReader::read(const std::string &path, const Progress &progress) const
{
    BinaryFile source;
    if (!source.open(path, BinaryFile::Access::Read))
        return {};
    ProjectLayout::Reading reading = ProjectLayout::read(source);
    if (!reading.layout)
        return { std::nullopt, reading.message };

    const ProjectLayout &layout = *reading.layout;
    const int total = static_cast<int>(layout.members.size());
    for (int index = 0; index < total; ++index) {
        const ProjectMember &member = layout.members[static_cast<std::size_t>(index)];
        const Unpacked unpacked = unpack(source, member, targetOf(layout, member));
        if (unpacked != Unpacked::Done) {
            const bool manifestTarget = member.role == MemberRole::Manifest && unpacked == Unpacked::TargetUnopenable;
            // Every other failure returns an empty message, so the caller shows nothing and only
            // reports the open as failed.
            return { std::nullopt, manifestTarget ? kManifestUnopenable : "" };
        }
        if (progress)
            progress(index + 1, total);
    }
    return { std::move(reading.layout), {} };
}

std::string ProjectFileReader::pagePath(const ProjectLayout &layout, int position) const
{
    return m_workspace.path(layout.pageIsMovieFile(position) ? names::OpenedMoviePage : names::OpenedPicturePage,
                            position);
}

std::string ProjectFileReader::targetOf(const ProjectLayout &layout, const ProjectMember &member) const
{
    switch (member.role) {
    case MemberRole::Page:
        return pagePath(layout, member.page);
    case MemberRole::Cover:
        return m_workspace.path(names::ModifiedCover);
    case MemberRole::Background:
        return m_workspace.path(names::Background);
    case MemberRole::Manifest:
        return m_workspace.path(names::BuildManifest);
    case MemberRole::ContentsList:
        return m_workspace.path(names::ContentsList);
    case MemberRole::BackCover:
        return m_workspace.path(names::ModifiedBackCover);
    case MemberRole::Tail:
        // The tail falls through to the music name, which is also where any role not listed would
        // go.
        break;
    }
    return m_workspace.path(names::Music);
}
