/*
 * Reads the layout of a built magazine from any ByteSource and finds where that layout begins.
 * read() takes the authoring executable's length L0 and reads a header of little-endian words at
 * that offset: player length, page count and music flag. It then walks the length-prefixed members
 * after the player, checks each one against the source size and gives the rest of the file to the
 * tail. locate() finds L0 for a file of unknown origin as the end of the ELF section header table,
 * confirmed by searching the bytes before it for the record (0, L0). memberName and unpackedName
 * map a member index through one fixed order: the pages first, then the six fixed members.
 */
#include "authoring/packaging/BoundBundle.h"

#include "authoring/packaging/ByteOrder.h"
#include "authoring/packaging/ByteSource.h"
#include "authoring/packaging/MagazineExecutable.h"
#include "authoring/workspace/FileNames.h"

#include <algorithm>
#include <cstring>

namespace {

using Problem = BoundBundle::Problem;
using Reading = BoundBundle::Reading;

// Step between the header's fields, and the size of the length word in front of each member.
constexpr std::int64_t kWord = MagazineExecutable::WordBytes;
// Number of fixed members after the pages; kFixedMembers must list exactly this many, in order.
constexpr int kMembersAfterPages = 6;
constexpr std::size_t kElfHeaderBytes = 64;
constexpr unsigned char kElfMagic[4] = { 0x7F, 'E', 'L', 'F' };
constexpr std::int64_t kSearchChunk = 1 << 20;

// Members after the pages, by their place after the last page.
struct NamedMember {
    const char *name;
    const char *unpacked;
    bool inPicFolder;
};
// Entry i describes member pageCount + i, so coverIndex (N+3) and tailIndex (N+5) depend on this
// order.
constexpr NamedMember kFixedMembers[kMembersAfterPages] = {
    { "player movie", names::unpacked::PlayerMovie, false }, { "manifest", names::unpacked::Manifest, false },
    { "background", names::unpacked::Background, false },    { "cover", names::unpacked::Cover, true },
    { "back cover", names::unpacked::BackCover, true },      { "tail", names::unpacked::Music, false },
};

std::string inPicFolder(const std::string &name)
{
    return std::string(names::unpacked::PicFolder) + "/" + name;
}

std::string pageName(int position)
{
    std::string name = names::unpacked::Page;
    // Requires the page pattern to contain %d; position 3 puts "3" in its place.
    name.replace(name.find("%d"), 2, std::to_string(position));
    return name;
}

Reading refused(Problem problem, int member, std::uint32_t pageCount = 0)
{
    // The bundle stays empty. member tells which member failed (-1 for the header), and pageCount
    // is passed once the header has supplied it.
    return { std::nullopt, problem, member, pageCount };
}

} // namespace

std::string BoundBundle::memberName(int index) const
{
    // Index 0 is page 1; indexes from pageCount on select kFixedMembers, so index must stay below
    // pageCount + 6.
    if (index < static_cast<int>(pageCount))
        return "page " + std::to_string(index + 1);
    return kFixedMembers[index - static_cast<int>(pageCount)].name;
}

std::string BoundBundle::unpackedName(int index) const
{
    if (index < static_cast<int>(pageCount))
        return inPicFolder(pageName(index + 1));
    const NamedMember &member = kFixedMembers[index - static_cast<int>(pageCount)];
    // Only the cover and the back cover go into the pic folder next to the pages.
    return member.inPicFolder ? inPicFolder(member.unpacked) : member.unpacked;
}

BoundBundle::Reading BoundBundle::read(const ByteSource &source, std::uint32_t authoringLength)
{
    const std::int64_t size = source.size();
    unsigned char header[MagazineExecutable::HeaderBytes];
    // The header starts exactly at L0. A negative size means the source cannot tell its length.
    if (size < 0 || !source.readExact(authoringLength, header, sizeof header))
        return refused(Problem::HeaderUnreadable, -1);

    BoundBundle bundle;
    bundle.authoringLength = authoringLength;
    bundle.playerLength = byteorder::readLe32(header);
    bundle.pageCount = byteorder::readLe32(header + kWord);
    bundle.musicFlag = byteorder::readLe32(header + 2 * kWord);
    // Checked before any member is read, so a huge page count cannot drive the loop below.
    if (bundle.pageCount > MaxPages)
        return refused(Problem::TooManyPages, -1, bundle.pageCount);
    bundle.player = { std::int64_t(authoringLength) + std::int64_t(sizeof header), bundle.playerLength };
    // Comparing against size - offset avoids overflowing a sum. Example: a player.offset of 2000
    // in a 5000-byte file allows at most 3000 bytes.
    if (bundle.playerLength == 0 || bundle.player.length > size - bundle.player.offset)
        return refused(Problem::PlayerUnusable, -1, bundle.pageCount);

    const int count = static_cast<int>(bundle.pageCount) + kMembersAfterPages;
    std::int64_t at = bundle.player.offset + bundle.player.length;
    // Every member but the last has a length word in front of it. The tail has none and runs to
    // the end of the file, so the loop stops one short of count. With N = 2, count is 8 and
    // members 0 to 6 are read here.
    for (int index = 0; index + 1 < count; ++index) {
        unsigned char length[kWord];
        if (!source.readExact(at, length, sizeof length))
            return refused(Problem::LengthUnreadable, index, bundle.pageCount);
        const Part part { at + kWord, byteorder::readLe32(length) };
        if (part.length == 0)
            return refused(Problem::MemberEmpty, index, bundle.pageCount);
        if (part.length > size - part.offset)
            return refused(Problem::MemberPastEnd, index, bundle.pageCount);
        bundle.members.push_back(part);
        at = part.offset + part.length;
    }
    // The tail must hold at least one byte.
    if (at >= size)
        return refused(Problem::TailEmpty, count - 1, bundle.pageCount);
    bundle.members.push_back({ at, size - at });
    const std::uint32_t pageCount = bundle.pageCount;
    return { std::move(bundle), Problem::None, -1, pageCount };
}

namespace {

// The end of an ELF file's last part: its section header table, which the linker places last.
std::optional<std::int64_t> elfLength(const ByteSource &source)
{
    unsigned char header[kElfHeaderBytes];
    // Only little-endian ELF, identification byte 5 equal to 1, is accepted.
    if (!source.readExact(0, header, sizeof header) || std::memcmp(header, kElfMagic, sizeof kElfMagic) != 0
        || header[5] != 1)
        return std::nullopt;
    const bool wide = header[4] == 2;
    if (!wide && header[4] != 1)
        return std::nullopt;
    // e_shoff is a 64-bit field at 0x28 in ELF64 and a 32-bit field at 0x20 in ELF32; the entry
    // size and entry count follow at class-specific offsets.
    const std::uint64_t tableOffset = wide ? byteorder::readLe64(header + 0x28) : byteorder::readLe32(header + 0x20);
    const std::uint64_t entrySize = byteorder::readLe16(header + (wide ? 0x3A : 0x2E));
    const std::uint64_t entries = byteorder::readLe16(header + (wide ? 0x3C : 0x30));
    // Example: a table at 0x5000 with 30 entries of 64 bytes ends at 0x5780, which becomes L0.
    const std::uint64_t end = tableOffset + entrySize * entries;
    if (entries == 0 || tableOffset > std::uint64_t(source.size()) || end > std::uint64_t(source.size()))
        return std::nullopt;
    return static_cast<std::int64_t>(end);
}

// True when the built record (0, length) stands at a multiple-of-4 offset before length.
bool holdsBuiltRecord(const ByteSource &source, std::int64_t length)
{
    // The pattern is a zero word followed by the length as a little-endian word, compared as one
    // run of 2 * kWord bytes.
    unsigned char record[2 * kWord] = {};
    byteorder::writeLe32(record + kWord, static_cast<std::uint32_t>(length));
    // Each chunk reads sizeof record bytes past kSearchChunk, so a record that straddles two
    // chunks is still seen. Matches only start below kSearchChunk, so no offset is tested twice.
    std::vector<unsigned char> chunk(kSearchChunk + sizeof record);
    for (std::int64_t start = 0; start + std::int64_t(sizeof record) <= length; start += kSearchChunk) {
        const std::int64_t wanted = std::min<std::int64_t>(std::int64_t(chunk.size()), length - start);
        if (!source.readExact(start, chunk.data(), static_cast<std::size_t>(wanted)))
            return false;
        for (std::int64_t at = 0; at < kSearchChunk && at + std::int64_t(sizeof record) <= wanted; at += kWord) {
            if (std::memcmp(chunk.data() + at, record, sizeof record) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::uint32_t> BoundBundle::locate(const ByteSource &source)
{
    const auto length = elfLength(source);
    // L0 must leave bytes after it, because a bare executable is no magazine, and it must fit the
    // 32-bit word that read() takes.
    if (!length || *length >= source.size() || *length > std::int64_t(UINT32_MAX) || !holdsBuiltRecord(source, *length))
        return std::nullopt;
    return static_cast<std::uint32_t>(*length);
}
