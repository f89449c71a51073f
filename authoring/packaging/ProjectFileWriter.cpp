/*
 * Serializes a ProjectContent into the current project layout. write first checks that the header
 * could be read back, then opens a PendingFile beside the target with the target's permissions and
 * writes the bytes from headerBytes. It then copies each member file in order, putting a
 * little-endian length word before every member but the last. A member that cannot be copied ends
 * the write with that member's Writing, which for some roles carries a caption and message. The
 * pending file is committed only after every member has been copied.
 */
#include "authoring/packaging/ProjectFileWriter.h"

#include "authoring/packaging/BinaryFile.h"
#include "authoring/packaging/ByteOrder.h"
#include "authoring/packaging/PendingFile.h"
#include "authoring/packaging/ProjectFormat.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <sys/stat.h>

namespace {

using namespace projectformat;

using Writing = ProjectFileWriter::Writing;

// Short texts shown when the cover, the contents list or the back cover cannot be stored.
constexpr const char kErrorCaption[] = "错误";
constexpr const char kCoverUnopenable[] = "1!";
constexpr const char kContentsEmpty[] = "a";
constexpr const char kContentsUnopenable[] = "c";
constexpr const char kBackCoverUnopenable[] = "3!";

constexpr unsigned kNewProjectMode = 0666; // less the umask

// Writes a length word, then the raw bytes with no terminator, so "abc" becomes 03 00 00 00 61 62
// 63.
void appendString(std::string &bytes, const std::string &text)
{
    byteorder::appendLe32(bytes, static_cast<std::uint32_t>(text.size()));
    bytes += text;
}

bool readableString(const std::string &text)
{
    return isStringLength(static_cast<std::int64_t>(text.size()));
}

// Applies the same checks ProjectLayout::read makes on a current-layout header: at most MaxPages
// pages, every kind byte Picture or Movie, each contents string 1 to 4999 bytes long, and at least
// one member so that a tail exists.
bool canBeReadBack(const ProjectContent &content)
{
    return static_cast<int>(content.pageKinds.size()) <= MaxPages
        && content.pageKinds.find_first_not_of(KnownKinds) == std::string::npos && readableString(content.contentsText)
        && readableString(content.listNumText) && readableString(content.contentsInfoText) && !content.members.empty();
}

// A project saved over an existing one keeps that file's permissions.
unsigned projectMode(const std::string &target)
{
    // Keeps only a regular file's mode, masked to the permission, setuid, setgid and sticky bits;
    // a missing path or a directory gets the mode for new projects.
    struct stat st {
    };
    if (::stat(platform::normalizePath(target).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return kNewProjectMode;
}

// Only the cover, the contents list and the back cover give a message when their file cannot be
// opened, and the contents list has no caption; any other role fails with an empty Writing.
Writing unopenable(MemberRole role)
{
    switch (role) {
    case MemberRole::Cover:
        return { false, kErrorCaption, kCoverUnopenable };
    case MemberRole::ContentsList:
        return { false, "", kContentsUnopenable };
    case MemberRole::BackCover:
        return { false, kErrorCaption, kBackCoverUnopenable };
    default:
        return {};
    }
}

// Appends one member: its length word (unless it is the tail) and exactly that many bytes
// of its file, copied a bounded piece at a time.
Writing copyMember(BinaryFile &out, const ProjectContent::Source &member, bool withLength)
{
    // A missing file and an empty one fail alike, and only the contents list says why; the reader
    // rejects a zero length word and an empty tail, so neither can be written.
    const std::optional<std::int64_t> length = platform::fileLength(member.path);
    if (!length || *length == 0)
        return member.role == MemberRole::ContentsList ? Writing { false, "", kContentsEmpty } : Writing {};
    // A longer member would not fit the signed length word, and the reader rejects any length of 0
    // or less.
    if (*length > MaxMemberBytes)
        return {};
    BinaryFile in;
    if (!in.open(member.path, BinaryFile::Access::Read))
        return unopenable(member.role);
    // The tail has no length word, because the reader takes everything after the back cover as the
    // tail.
    if (withLength) {
        std::string word;
        byteorder::appendLe32(word, static_cast<std::uint32_t>(*length));
        if (!out.write(word))
            return {};
    }
    // Copies exactly the measured length from offset 0, so the length word written above matches
    // the bytes that follow it.
    if (!out.copyFrom(in, 0, *length))
        return {};
    return { true, {}, {} };
}

} // namespace

// Each word here is 4 bytes, little-endian: version, page count, music flag, contents flag, one
// kind byte per page, three length-prefixed strings, then the cover and back-cover flag bytes.
// With two pages and three 1-byte strings the header is 16 + 2 + 3 × 5 + 2 = 35 bytes.
std::string ProjectFileWriter::headerBytes(const ProjectContent &content)
{
    std::string bytes;
    byteorder::appendLe32(bytes, static_cast<std::uint32_t>(CurrentVersion));
    byteorder::appendLe32(bytes, static_cast<std::uint32_t>(content.pageKinds.size()));
    byteorder::appendLe32(bytes, static_cast<std::uint32_t>(content.musicFlag));
    byteorder::appendLe32(bytes, static_cast<std::uint32_t>(content.contentsFlag));
    bytes += content.pageKinds;
    appendString(bytes, content.contentsText);
    appendString(bytes, content.listNumText);
    appendString(bytes, content.contentsInfoText);
    bytes += content.coverFlag;
    bytes += content.backCoverFlag;
    return bytes;
}

ProjectFileWriter::Writing ProjectFileWriter::write(const ProjectContent &content, const std::string &path,
                                                    const Progress &progress)
{
    // Nothing is created when this check fails, so any file already at path is untouched.
    if (!canBeReadBack(content))
        return {};
    // Written beside the target; a failure drops the pending file and the target stays as it was.
    PendingFile pending;
    // The mode is read before the pending file exists, so it comes from the file being replaced.
    if (!pending.create(path, projectMode(path), platform::Flush::ToDisk)
        || !pending.file().write(headerBytes(content)))
        return {};

    const int total = static_cast<int>(content.members.size());
    for (int index = 0; index < total; ++index) {
        // Only the last member is written as the tail, without a length word, whatever its role.
        const bool tail = index == total - 1;
        Writing member = copyMember(pending.file(), content.members[static_cast<std::size_t>(index)], !tail);
        // The member's Writing is returned unchanged, with any caption and message, and the
        // pending file is left uncommitted.
        if (!member.written)
            return member;
        // Progress counts members: with 5 members the callback sees (1, 5) through (5, 5), and it
        // is never called if the first member fails.
        if (progress)
            progress(index + 1, total);
    }
    // A failed commit gives a false result with no caption or message.
    return { pending.commit(), {}, {} };
}
