/*
 * Assembles a built magazine in a pending output file. The authoring executable is read whole into
 * memory and its marker record patched there. Its bytes are then written, followed by the three
 * header words, the player's bytes and each member in Sources order. The authoring executable and
 * the player are both checked before the output is created, so those failures create nothing. A
 * failure after that returns at once with the output still pending, and the caller decides whether
 * to keep or discard it.
 */
#include "authoring/packaging/MagazineExecutable.h"

#include "authoring/packaging/BinaryFile.h"
#include "authoring/packaging/ByteOrder.h"
#include "authoring/packaging/PendingFile.h"

#include <optional>

namespace {

using Failure = MagazineExecutable::Failure;

constexpr std::size_t kWord = MagazineExecutable::WordBytes;

// The file's length now, checked against what a length word can carry.
std::int64_t usableLength(const BinaryFile &file, std::int64_t largest)
{
    const std::int64_t length = file.size();
    // An empty file also yields -1, so an empty member or player is refused as unusable.
    return length > 0 && length <= largest ? length : -1;
}

std::string word(std::uint32_t value)
{
    std::string bytes;
    byteorder::appendLe32(bytes, value);
    return bytes;
}

// One member: its length word unless it is the tail, then exactly that many bytes.
Failure appendMember(BinaryFile &out, const std::string &path, bool withLength)
{
    BinaryFile in;
    if (!in.open(path, BinaryFile::Access::Read))
        return Failure::MemberUnusable;
    // Capping at the int32 maximum lets the cast to a 32-bit length word keep every bit.
    const std::int64_t length = usableLength(in, MagazineExecutable::LargestMember);
    if (length < 0)
        return Failure::MemberUnusable;
    if (withLength && !out.write(word(static_cast<std::uint32_t>(length))))
        return Failure::WriteFailed;
    // Copies exactly the length measured before, which is also the value already written in the
    // length word.
    return out.copyFrom(in, 0, length) ? Failure::None : Failure::WriteFailed;
}

std::optional<std::string> readAuthoringExecutable(const std::string &path)
{
    BinaryFile in;
    if (!in.open(path, BinaryFile::Access::Read))
        return std::nullopt;
    const std::int64_t length = usableLength(in, MagazineExecutable::LargestAuthoringExecutable);
    if (length < 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (!in.readExact(0, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

} // namespace

bool MagazineExecutable::patchMarkerRecord(std::string &executable, std::uint32_t markerWord)
{
    auto *bytes = reinterpret_cast<unsigned char *>(executable.data());
    const std::size_t length = executable.size();
    // The loop steps word by word and needs room for the second word; for a length of 10 only
    // offset 0 is tested, because at offset 4 the end would be 12.
    for (std::size_t at = 0; at + 2 * kWord <= length; at += kWord) {
        if (byteorder::readLe32(bytes + at) == markerWord) {
            // Only the first match is patched. L0 is the in-memory length, which fits in 32 bits
            // because LargestAuthoringExecutable is 2^30.
            byteorder::writeLe32(bytes + at, 0);
            byteorder::writeLe32(bytes + at + kWord, static_cast<std::uint32_t>(length));
            return true;
        }
    }
    return false;
}

MagazineExecutable::Failure MagazineExecutable::write(const Sources &sources, const std::string &outputPath,
                                                      PendingFile &output, const Progress &progress)
{
    auto executable = readAuthoringExecutable(sources.authoringExecutable);
    if (!executable)
        return Failure::AuthoringUnreadable;
    // The patch changes only the in-memory copy; the authoring executable on disk stays as it is.
    if (!patchMarkerRecord(*executable, sources.markerWord))
        return Failure::NoMarker;
    BinaryFile player;
    // The player is measured before the output exists, and that length goes into the header.
    const std::int64_t playerLength
        = player.open(sources.player, BinaryFile::Access::Read) ? usableLength(player, LargestMember) : -1;
    if (playerLength < 0)
        return Failure::PlayerUnusable;
    if (!output.create(outputPath, OutputPermissions, platform::Flush::Later))
        return Failure::OutputNotCreatable;

    std::vector<std::string> members = sources.pages;
    for (const std::string *path : { &sources.playerMovie, &sources.manifest, &sources.background, &sources.cover,
                                     &sources.backCover, &sources.tail })
        members.push_back(*path);
    // The executable, header and player count as two parts; with 3 pages there are 9 members, so
    // total is 11 and reports run 2, then 3 through 11.
    const int total = static_cast<int>(members.size()) + 2;
    auto report = [&progress, total](int done) {
        if (progress)
            progress(done, total);
    };

    BinaryFile &out = output.file();
    const std::string header
        = word(static_cast<std::uint32_t>(playerLength)) + word(sources.pageCount) + word(sources.musicFlag);
    if (!out.write(*executable) || !out.write(header) || !out.copyFrom(player, 0, playerLength))
        return Failure::WriteFailed;
    // Frees the in-memory copy before the members are streamed.
    executable.reset();
    report(2);

    for (std::size_t index = 0; index < members.size(); ++index) {
        // Only the last member, the tail, has no length word; a reader takes it to the end of the
        // file.
        const bool tail = index + 1 == members.size();
        const Failure failure = appendMember(out, members[index], !tail);
        if (failure != Failure::None)
            return failure;
        report(static_cast<int>(index) + 3);
    }
    return Failure::None;
}
