/*
 * Finds the icon image inside an executable and overwrites it in place with the image of a
 * single-image .ico file of the same size and format. locateIconResource checks the target's first
 * bytes. For ELF it searches the loadable segments for the EmbeddedIcon tag, and for PE it walks
 * from the .rsrc section through the resource tree's icon directory; both paths fill m_images.
 * imageOffset turns an entry's data address into a file offset, and replaceIcon compares both
 * image headers and writes the new image there. openTarget, openIcon, locateIconResource and
 * replaceIcon must run in that order, and every message goes through the Diagnostics callback.
 */
#include "authoring/packaging/IconPatcher.h"

#include "authoring/packaging/ByteOrder.h"
#include "authoring/packaging/EmbeddedIcon.h"
#include "authoring/packaging/IconFile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// PE layout: the DOS header, the 32-bit NT headers and the resource tree's records.
constexpr std::size_t kDosHeaderSize = 64;
// Offset of e_lfanew, the file offset of the NT headers.
constexpr std::size_t kNewHeaderPointer = 60;
constexpr std::uint16_t kDosSignature = 0x5A4D; // "MZ"
constexpr std::uint32_t kNtSignature = 0x00004550; // "PE\0\0"
// The section table is read right after these 248 bytes.
constexpr std::size_t kNtHeadersSize = 248;
constexpr std::size_t kSectionCountField = 6;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint16_t kMostSections = 96;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
// High bit of a resource entry's offset word: set when the entry points to another directory
// instead of a data entry.
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;
constexpr std::size_t kMessageLimit = 1024;

// ELF layout: the identification and the program headers.
constexpr std::size_t kElfHeaderSize = 64;
constexpr unsigned char kElfMagic[4] = { 0x7F, 'E', 'L', 'F' };
constexpr unsigned char kElfClass32 = 1;
constexpr unsigned char kElfClass64 = 2;
constexpr unsigned char kElfLittleEndian = 1;
constexpr std::uint32_t kLoadableSegment = 1;
constexpr std::uint16_t kMostProgramHeaders = 1024;
// The tag is only tried at 4-byte aligned offsets; the block itself is declared with 16-byte
// alignment.
constexpr std::size_t kTagAlignment = 4;
constexpr std::size_t kSearchChunk = 1 << 20;

[[gnu::format(printf, 1, 2)]] std::string format(const char *pattern, ...)
{
    char line[kMessageLimit];
    va_list values;
    va_start(values, pattern);
    // Longer messages are cut to kMessageLimit - 1 characters; vsnprintf still terminates the
    // buffer.
    std::vsnprintf(line, sizeof line, pattern, values);
    va_end(values);
    return line;
}

void writeToStandardOutput(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Flushed at once, so each line appears as soon as it is said.
    std::fflush(stdout);
}

} // namespace

IconPatcher::IconPatcher(Diagnostics diagnostics)
    : m_diagnostics(diagnostics ? std::move(diagnostics) : Diagnostics(writeToStandardOutput))
{ }

bool IconPatcher::openTarget(const std::string &path, BinaryFile::Access access)
{
    return m_target.open(path, access);
}

bool IconPatcher::openIcon(const std::string &path)
{
    m_iconPath = path;
    return m_icon.open(path, BinaryFile::Access::Read);
}

void IconPatcher::close()
{
    m_target.close();
    m_icon.close();
}

void IconPatcher::say(const std::string &line) const
{
    m_diagnostics(line);
}

std::int64_t IconPatcher::readAt(std::int64_t offset, void *buffer, std::size_t count) const
{
    // Errors are reported through say() and turned into 0 bytes read, so callers only ever see a
    // short read.
    const std::int64_t got = m_target.readAt(offset, buffer, count);
    if (got < 0) {
        say(m_target.errorText().substr(0, kMessageLimit));
        return 0;
    }
    return got;
}

bool IconPatcher::writeAt(std::int64_t offset, const void *buffer, std::size_t count)
{
    if (m_target.writeAt(offset, buffer, count))
        return true;
    say(m_target.errorText().substr(0, kMessageLimit));
    return false;
}

bool IconPatcher::readExactAt(std::int64_t offset, void *buffer, std::size_t count) const
{
    // Negative offsets, such as a corrupt e_lfanew after its signed cast, are refused before any
    // read.
    return offset >= 0 && readAt(offset, buffer, count) == static_cast<std::int64_t>(count);
}

bool IconPatcher::locateIconResource()
{
    m_images = {};
    unsigned char header[kElfHeaderSize] = {};
    // One 64-byte read serves both checks; a file shorter than 4 bytes is neither ELF nor PE.
    const std::int64_t got = readAt(0, header, sizeof header);
    if (got >= 4 && std::memcmp(header, kElfMagic, sizeof kElfMagic) == 0)
        return locateElfBlock();
    // Anything that is not ELF needs a full 64-byte DOS header starting with MZ.
    if (got < static_cast<std::int64_t>(kDosHeaderSize) || byteorder::readLe16(header) != kDosSignature) {
        say("Not a valid Executable File.(Invalid DOS Header)\n");
        return false;
    }
    return locatePortableExecutable();
}

bool IconPatcher::locatePortableExecutable()
{
    unsigned char dos[kDosHeaderSize];
    unsigned char nt[kNtHeadersSize];
    if (!readExactAt(0, dos, sizeof dos))
        return false;
    // Read as a signed 32-bit value, so a huge word becomes a negative offset that readExactAt
    // refuses.
    const std::int64_t ntOffset = static_cast<std::int32_t>(byteorder::readLe32(dos + kNewHeaderPointer));
    if (!readExactAt(ntOffset, nt, sizeof nt) || byteorder::readLe32(nt) != kNtSignature) {
        say("Not a valid Executable File.(Invalid WIN Header)\n");
        return false;
    }
    const std::uint16_t sections = byteorder::readLe16(nt + kSectionCountField);
    // Zero sections or more than 96 end the search without a message.
    if (sections == 0 || sections > kMostSections)
        return false;
    std::vector<unsigned char> table(std::size_t(sections) * kSectionHeaderSize);
    if (!readExactAt(ntOffset + std::int64_t(kNtHeadersSize), table.data(), table.size()))
        return false;

    const unsigned char *resource = nullptr;
    for (std::uint16_t i = 0; i < sections && !resource; ++i) {
        const unsigned char *section = table.data() + std::size_t(i) * kSectionHeaderSize;
        // A section name is 8 bytes padded with zeros. The name must be exactly .rsrc, so longer
        // names that begin with it do not match.
        if (strnlen(reinterpret_cast<const char *>(section), 8) == 5 && std::memcmp(section, ".rsrc", 5) == 0)
            resource = section;
    }
    if (!resource)
        return false;
    say("找到.rsrc字段\n");
    // VirtualAddress sits at byte 12 and PointerToRawData at byte 20 of the section header;
    // imageOffset uses both to turn data addresses into file offsets.
    m_resourceVirtualAddress = byteorder::readLe32(resource + 12);
    m_resourceRawOffset = byteorder::readLe32(resource + 20);

    unsigned char root[kDirectoryHeaderSize];
    if (!readExactAt(m_resourceRawOffset, root, sizeof root))
        return false;
    // Named and numbered entries are counted together; they follow the 16-byte directory header.
    const int entries = byteorder::readLe16(root + 12) + byteorder::readLe16(root + 14);
    std::optional<std::int64_t> iconDirectory;
    for (int j = 0; j < entries && !iconDirectory; ++j) {
        unsigned char entry[kDirectoryEntrySize];
        if (!readExactAt(m_resourceRawOffset + std::int64_t(kDirectoryHeaderSize + kDirectoryEntrySize * j), entry,
                         sizeof entry))
            return false;
        const std::uint32_t offsetWord = byteorder::readLe32(entry + 4);
        // Each root entry must point to a subdirectory; a data entry at this level stops the
        // search.
        if ((offsetWord & kSubdirectoryFlag) == 0) {
            say("Resource Parsing Error. Unexpected Tree found while parsing.");
            return false;
        }
        if (byteorder::readLe32(entry) == IconResourceType) {
            say("找到ICON段\n");
            iconDirectory = offsetWord & ~kSubdirectoryFlag;
        }
    }
    if (!iconDirectory)
        return false;

    // Only as many images as the icon directory holds are read; image 0 must be there.
    unsigned char directory[kDirectoryHeaderSize];
    if (!readExactAt(m_resourceRawOffset + *iconDirectory, directory, sizeof directory))
        return false;
    const int images = byteorder::readLe16(directory + 12) + byteorder::readLe16(directory + 14);
    // At most ImageEntries images are read. A failure stops the loop but keeps the images read so
    // far.
    for (int k = 0; k < ImageEntries && k < images; ++k) {
        if (!readResourceImage(*iconDirectory, k, m_images[k]))
            break;
    }
    if (!m_images[0].present)
        return false;
    for (const ImageEntry &entry : m_images) {
        // Only entries whose id has nonzero low 16 bits are printed.
        if (entry.present && (entry.id & 0xFFFF) != 0)
            printImage(entry);
    }
    return true;
}

bool IconPatcher::readResourceImage(std::int64_t iconDirectory, int k, ImageEntry &entry) const
{
    unsigned char image[kDirectoryEntrySize];
    unsigned char languages[kDirectoryHeaderSize];
    unsigned char language[kDirectoryEntrySize];
    unsigned char data[kDataEntrySize];
    const std::int64_t base = m_resourceRawOffset;
    if (!readExactAt(base + iconDirectory + std::int64_t(kDirectoryHeaderSize + kDirectoryEntrySize * k), image,
                     sizeof image))
        return false;
    // Descends from the image entry to its language directory, then to that directory's first
    // language entry, then to the data entry. Offsets are relative to the resource section's raw
    // start once the flag bit is cleared, and only the first language is used.
    const std::int64_t e = byteorder::readLe32(image + 4) & ~kSubdirectoryFlag;
    if (!readExactAt(base + e, languages, sizeof languages)
        || !readExactAt(base + e + std::int64_t(kDirectoryHeaderSize), language, sizeof language))
        return false;
    const std::int64_t f = byteorder::readLe32(language + 4) & ~kSubdirectoryFlag;
    if (!readExactAt(base + f, data, sizeof data))
        return false;
    entry.present = true;
    entry.id = byteorder::readLe32(image);
    entry.entryOffset = byteorder::readLe32(image + 4);
    // The data entry holds a virtual address, not a file offset; imageOffset converts it.
    entry.dataRva = byteorder::readLe32(data);
    entry.size = byteorder::readLe32(data + 4);
    entry.codePage = byteorder::readLe32(data + 8);
    return true;
}

bool IconPatcher::locateElfBlock()
{
    // Only the loadable segments are searched, so bytes appended after the executable, such as a
    // magazine's members, never match.
    const std::int64_t end = loadableEnd();
    if (end <= 0)
        return false;
    const auto tagAt = findTag(end);
    if (!tagAt)
        return false;
    unsigned char sizeWord[4];
    if (!readExactAt(*tagAt + std::int64_t(EmbeddedIcon::TagSize), sizeWord, sizeof sizeWord))
        return false;
    const std::uint32_t size = byteorder::readLe32(sizeWord);
    const std::int64_t image = *tagAt + std::int64_t(EmbeddedIcon::HeaderSize);
    // The image must hold at least an info header, be no larger than LargestImage and end inside
    // the loadable part.
    if (size < IconFile::InfoHeaderSize || size > LargestImage || image + size > end)
        return false;
    say("找到ICON段\n");
    // With both bases at 0, imageOffset returns the stored data address unchanged, which here is
    // already the image's file offset.
    m_resourceVirtualAddress = 0;
    m_resourceRawOffset = 0;
    m_images[0] = { true, 1, static_cast<std::uint32_t>(*tagAt), static_cast<std::uint32_t>(image), size, 0 };
    printImage(m_images[0]);
    return true;
}

// Where the last loadable segment ends: the executable proper, before anything appended.
std::int64_t IconPatcher::loadableEnd() const
{
    unsigned char header[kElfHeaderSize];
    if (!readExactAt(0, header, sizeof header) || header[5] != kElfLittleEndian)
        return -1;
    const bool wide = header[4] == kElfClass64;
    if (!wide && header[4] != kElfClass32)
        return -1;
    // e_phoff. The program header size and count sit at 0x36 and 0x38 in ELF64, and at 0x2A and
    // 0x2C in ELF32.
    const std::uint64_t tableOffset = wide ? byteorder::readLe64(header + 0x20) : byteorder::readLe32(header + 0x1C);
    const std::uint16_t entrySize = byteorder::readLe16(header + (wide ? 0x36 : 0x2A));
    const std::uint16_t count = byteorder::readLe16(header + (wide ? 0x38 : 0x2C));
    const std::int64_t fileSize = m_target.size();
    // Entries smaller than the standard program header (56 or 32 bytes) could not hold the fields
    // read below.
    if (entrySize < (wide ? 56 : 32) || count == 0 || count > kMostProgramHeaders
        || tableOffset > static_cast<std::uint64_t>(fileSize))
        return -1;

    std::uint64_t end = 0;
    std::vector<unsigned char> entry(entrySize);
    for (std::uint16_t i = 0; i < count; ++i) {
        if (!readExactAt(static_cast<std::int64_t>(tableOffset + std::uint64_t(i) * entrySize), entry.data(),
                         entry.size()))
            return -1;
        // Only PT_LOAD segments count toward the end.
        if (byteorder::readLe32(entry.data()) != kLoadableSegment)
            continue;
        const std::uint64_t offset
            = wide ? byteorder::readLe64(entry.data() + 8) : byteorder::readLe32(entry.data() + 4);
        const std::uint64_t length
            = wide ? byteorder::readLe64(entry.data() + 0x20) : byteorder::readLe32(entry.data() + 0x10);
        // p_offset and p_filesz must lie inside the file, and subtracting keeps the sum from
        // overflowing. Example: segments ending at 0x1000 and 0x2A30 give an end of 0x2A30.
        if (offset > static_cast<std::uint64_t>(fileSize) || length > static_cast<std::uint64_t>(fileSize) - offset)
            return -1;
        end = std::max(end, offset + length);
    }
    return static_cast<std::int64_t>(end);
}

std::optional<std::int64_t> IconPatcher::findTag(std::int64_t end) const
{
    const std::string tag = EmbeddedIcon::tag();
    // Chunks overlap by the tag's length, so a tag across a chunk boundary is still found; matches
    // only start below kSearchChunk.
    std::vector<char> chunk(kSearchChunk + tag.size());
    for (std::int64_t start = 0; start + std::int64_t(tag.size()) <= end; start += kSearchChunk) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(chunk.size(), end - start));
        const std::int64_t got = readAt(start, chunk.data(), wanted);
        for (std::int64_t at = 0; at + std::int64_t(tag.size()) <= got && at < std::int64_t(kSearchChunk);
             at += kTagAlignment) {
            if (chunk[at] == tag[0] && std::memcmp(chunk.data() + at, tag.data(), tag.size()) == 0)
                return start + at;
        }
        // A short read means the end of the file or an error, so no later chunk is read.
        if (got < static_cast<std::int64_t>(wanted))
            break;
    }
    return std::nullopt;
}

void IconPatcher::printImage(const ImageEntry &entry) const
{
    say(format(" ID: %08X  DataEntryOffs: %08X\r\n", entry.id, entry.entryOffset));
    say(format("  DataRVA: %X  DataSize: %X  CodePage: %X\r\n", entry.dataRva, entry.size, entry.codePage));
}

std::optional<std::int64_t> IconPatcher::imageOffset(int k) const
{
    if (k < 0 || k >= ImageEntries || !m_images[k].present)
        return std::nullopt;
    const ImageEntry &entry = m_images[k];
    // Example: a data address of 0x5100 in a section at virtual address 0x5000 with raw offset
    // 0x4400 lies at file offset 0x4500.
    const std::int64_t offset = std::int64_t(entry.dataRva) - m_resourceVirtualAddress + m_resourceRawOffset;
    const std::int64_t fileSize = m_target.size();
    if (offset < 0 || entry.size < IconFile::InfoHeaderSize || entry.size > LargestImage
        || offset + std::int64_t(entry.size) > fileSize)
        return std::nullopt;
    return offset;
}

std::optional<std::string> IconPatcher::imageBytes(int k) const
{
    const auto offset = imageOffset(k);
    if (!offset)
        return std::nullopt;
    std::string bytes(m_images[k].size, '\0');
    if (!readExactAt(*offset, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

bool IconPatcher::replaceIcon(int k)
{
    const auto offset = imageOffset(k);
    // The current image is read so that its header can be compared with the replacement's.
    const auto target = imageBytes(k);
    if (!offset || !target || !m_icon.isOpen())
        return false;
    const std::uint32_t size = m_images[k].size;

    unsigned char directory[IconFile::DirectorySize];
    unsigned char entry[IconFile::EntrySize];
    unsigned char sourceInfo[IconFile::InfoHeaderSize];
    if (!m_icon.readExact(0, directory, sizeof directory)
        || !m_icon.readExact(IconFile::DirectorySize, entry, sizeof entry)
        || !m_icon.readExact(IconFile::SingleImageStart, sourceInfo, sizeof sourceInfo)) {
        say(m_icon.errorText().substr(0, kMessageLimit));
        return false;
    }
    const IconImageHeader source = IconFile::imageHeader(sourceInfo);
    // Everything after the directory and its one entry counts as the image, so the icon file must
    // hold nothing else.
    const std::int64_t sourceSize = m_icon.size() - std::int64_t(IconFile::SingleImageStart);
    const IconImageHeader destination = IconFile::imageHeader(reinterpret_cast<const unsigned char *>(target->data()));

    say(format(" src Icon:\n  width:%d\n  height:%d\n  bpp:%d\n  size:%d\n", source.width, source.height,
               source.bitCount, static_cast<int>(sourceSize)));
    say(format(" Dest Icon:\n  width:%d\n  height:%d\n  bpp:%d\n  size:%d\n", destination.width, destination.height,
               destination.bitCount, static_cast<int>(size)));

    // Only a single-image icon file stands in: its one image starts right after the directory.
    if (IconFile::imageCount(directory) != std::optional<std::uint16_t>(1))
        return false;
    // Width, height, bit depth and byte size must all match, because the new image overwrites the
    // old one's exact bytes and nothing around it moves.
    if (source.bitCount != destination.bitCount || sourceSize != std::int64_t(size)
        || source.height != destination.height || source.width != destination.width)
        return false;

    std::string image(size, '\0');
    if (!m_icon.readExact(IconFile::SingleImageStart, image.data(), image.size()))
        return false;
    // Only the image bytes change; the resource data entry or the ELF block's size word still
    // gives the same size.
    if (!writeAt(*offset, image.data(), image.size()))
        return false;
    say("替换图标成功........\n");
    return true;
}
