#pragma once

#include <cstddef>
#include <string>

// The icon of quib's own executable: one 32 x 32, 32-bit icon image in a marked block of
// initialised data. The block is a 12-byte tag, the image's length as a 32-bit word and the
// image (BITMAPINFOHEADER, bottom-up BGRA pixels, AND mask). A magazine build finds the tag
// in its copy of the executable and overwrites the image with the chosen icon's, and magazine
// mode reads the image back from memory to give the player its window icon. The tag stands
// exactly once in the file, so it is computed at run time and never written as a literal.
class EmbeddedIcon
{
public:
    static constexpr int Width = 32;
    static constexpr int Height = 32;
    static constexpr int BitCount = 32;
    static constexpr std::size_t ImageSize = 40 + Width * Height * 4 + Height * 4; // 4264
    static constexpr std::size_t TagSize = 12;
    static constexpr std::size_t HeaderSize = TagSize + 4;

    // The tag that marks the block.
    static std::string tag();

    // The image this running program carries.
    static std::string image();

    // That image as a single-image icon file (4286 bytes).
    static std::string iconFile();
};
