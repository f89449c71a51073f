#include "authoring/packaging/EmbeddedIcon.h"

#include "authoring/packaging/IconFile.h"

#include <cstdint>

namespace {

constexpr std::size_t kBlockSize = EmbeddedIcon::HeaderSize + EmbeddedIcon::ImageSize;
constexpr std::size_t kPixelBytes = EmbeddedIcon::Width * EmbeddedIcon::Height * 4;

// The complement of the tag "QUIB-ICON-32": the tag's own bytes appear only in the block.
struct Tag {
    unsigned char bytes[EmbeddedIcon::TagSize];
};
constexpr Tag kTagComplement = { { 0xAE, 0xAA, 0xB6, 0xBD, 0xD2, 0xB6, 0xBC, 0xB0, 0xB1, 0xD2, 0xCC, 0xCD } };
constinit volatile Tag g_tagComplement = kTagComplement;

struct IconBlock {
    unsigned char bytes[kBlockSize];
};

constexpr void put32(unsigned char *at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// A closed book: a blue cover with a light page edge on a transparent ground.
constexpr std::uint32_t defaultPixel(int x, int y)
{
    const bool book = x >= 5 && x <= 26 && y >= 3 && y <= 28;
    if (!book)
        return 0x00000000u;
    const bool pages = x >= 23 && y >= 5 && y <= 26;
    const bool spine = x <= 7;
    if (pages)
        return 0xFFF4EEDCu;
    return spine ? 0xFF1F3F7Fu : 0xFF2F63B8u;
}

constexpr IconBlock makeBlock()
{
    IconBlock block {};
    unsigned char *at = block.bytes;
    for (std::size_t i = 0; i < EmbeddedIcon::TagSize; ++i)
        at[i] = static_cast<unsigned char>(~kTagComplement.bytes[i]);
    put32(at + EmbeddedIcon::TagSize, EmbeddedIcon::ImageSize);

    unsigned char *image = at + EmbeddedIcon::HeaderSize;
    put32(image, IconFile::InfoHeaderSize);
    put32(image + 4, EmbeddedIcon::Width);
    put32(image + 8, EmbeddedIcon::Height * 2);
    image[12] = 1; // planes
    image[14] = EmbeddedIcon::BitCount;
    put32(image + 20, EmbeddedIcon::ImageSize - IconFile::InfoHeaderSize);

    unsigned char *pixels = image + IconFile::InfoHeaderSize;
    for (int row = 0; row < EmbeddedIcon::Height; ++row) {
        const int y = EmbeddedIcon::Height - 1 - row; // bottom-up
        for (int x = 0; x < EmbeddedIcon::Width; ++x)
            put32(pixels + (row * EmbeddedIcon::Width + x) * 4, defaultPixel(x, y));
    }
    // The AND mask after the pixels stays zero: the alpha channel decides.
    return block;
}

static_assert(kPixelBytes + IconFile::InfoHeaderSize < EmbeddedIcon::ImageSize);

// Kept in the executable whether or not anything reads it, and read through volatile so the
// program sees the bytes of its file, patched or not, never the compiler's copy.
[[gnu::used]] alignas(16) constinit volatile IconBlock g_iconBlock = makeBlock();

} // namespace

std::string EmbeddedIcon::tag()
{
    std::string tag(TagSize, '\0');
    for (std::size_t i = 0; i < TagSize; ++i)
        tag[i] = static_cast<char>(~g_tagComplement.bytes[i]);
    return tag;
}

std::string EmbeddedIcon::image()
{
    std::string image(ImageSize, '\0');
    for (std::size_t i = 0; i < ImageSize; ++i)
        image[i] = static_cast<char>(g_iconBlock.bytes[HeaderSize + i]);
    return image;
}

std::string EmbeddedIcon::iconFile()
{
    return IconFile::singleImageFile(image());
}
