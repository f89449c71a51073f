#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The fields of an icon image that decide whether one image may stand in for another.
struct IconImageHeader {
    std::int32_t width = 0;
    std::int32_t height = 0; // counts the image and its mask: twice the icon's height
    std::uint16_t bitCount = 0;
};

// Icon files (.ico) as the icon replacement reads and magazine mode writes them: a 6-byte
// directory (reserved, type 1, image count), 16 bytes per image entry, then the images, each
// starting with a 40-byte BITMAPINFOHEADER.
class IconFile
{
public:
    static constexpr std::size_t DirectorySize = 6;
    static constexpr std::size_t EntrySize = 16;
    static constexpr std::size_t SingleImageStart = DirectorySize + EntrySize;
    static constexpr std::size_t InfoHeaderSize = 40;
    static constexpr std::uint16_t IconType = 1;

    // The header fields of an image, read from its first InfoHeaderSize bytes.
    static IconImageHeader imageHeader(const unsigned char *infoHeader);

    // The image count of a directory, or nothing when the bytes are no icon directory.
    static std::optional<std::uint16_t> imageCount(const unsigned char *directory);

    // A single-image icon file around one image (which starts with its info header).
    static std::string singleImageFile(const std::string &image);
};
