/*
 * Reads and builds the few parts of .ico files that the icon replacement needs. imageHeader takes
 * width, height and bit count from a BITMAPINFOHEADER, and imageCount checks a directory's
 * reserved and type words before returning its count. singleImageFile puts a 6-byte directory and
 * one 16-byte entry in front of an image, so the image data starts at SingleImageStart (22).
 */
#include "authoring/packaging/IconFile.h"

#include "authoring/packaging/ByteOrder.h"

namespace {

constexpr int kLargestEntryDimension = 255; // a directory entry stores 256 as 0

std::uint8_t entryDimension(std::int32_t value)
{
    // Values outside 1 to 255, 256 included, are stored as 0, which is how a directory entry
    // writes 256.
    return value > 0 && value <= kLargestEntryDimension ? static_cast<std::uint8_t>(value) : 0;
}

} // namespace

IconImageHeader IconFile::imageHeader(const unsigned char *infoHeader)
{
    IconImageHeader header;
    header.width = static_cast<std::int32_t>(byteorder::readLe32(infoHeader + 4));
    header.height = static_cast<std::int32_t>(byteorder::readLe32(infoHeader + 8));
    header.bitCount = byteorder::readLe16(infoHeader + 14);
    return header;
}

std::optional<std::uint16_t> IconFile::imageCount(const unsigned char *directory)
{
    if (byteorder::readLe16(directory) != 0 || byteorder::readLe16(directory + 2) != IconType)
        return std::nullopt;
    return byteorder::readLe16(directory + 4);
}

std::string IconFile::singleImageFile(const std::string &image)
{
    IconImageHeader header;
    // A shorter image leaves the header zeroed, so its entry records width, height and bit count
    // as 0.
    if (image.size() >= InfoHeaderSize)
        header = imageHeader(reinterpret_cast<const unsigned char *>(image.data()));
    std::string out;
    byteorder::appendLe16(out, 0);
    byteorder::appendLe16(out, IconType);
    byteorder::appendLe16(out, 1);
    out.push_back(static_cast<char>(entryDimension(header.width)));
    // The info header's height counts the image and its mask, so it is halved: 64 becomes 32.
    out.push_back(static_cast<char>(entryDimension(header.height / 2)));
    out.push_back('\0'); // no palette
    out.push_back('\0');
    byteorder::appendLe16(out, 1); // planes
    byteorder::appendLe16(out, header.bitCount);
    byteorder::appendLe32(out, static_cast<std::uint32_t>(image.size()));
    byteorder::appendLe32(out, static_cast<std::uint32_t>(SingleImageStart));
    out += image;
    return out;
}
