#pragma once

#include "tool/raster/ColourEntry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tool {

// The image tool's in-memory picture, in the device-independent bitmap layout: rows padded to
// four bytes and stored bottom-up, pixels in blue-green-red order, and for depths 1, 4 and 8 a
// colour table of 2^depth blue-green-red-zero entries. Depths 1, 4 and 8 hold table indices
// (most significant bits first), 16 is 5-5-5 little-endian (or bit fields), 24 is blue, green,
// red and 32 adds a fourth byte that the PNG, TIFF and TGA codecs treat as alpha.
//
// A picture is either cleared (no pixels, every query 0) or holds pixels. Every operation on a
// cleared picture does nothing and reports failure where it has a result.
class RasterImage
{
public:
    static constexpr std::uint32_t kPlain = 0;
    static constexpr std::uint32_t kBitFields = 3;

    RasterImage() = default;
    RasterImage(const RasterImage &) = delete;
    RasterImage &operator=(const RasterImage &) = delete;
    RasterImage(RasterImage &&) noexcept = default;
    RasterImage &operator=(RasterImage &&) noexcept = default;

    // Clears the picture, then allocates width × height pixels of the given depth, zero-filled.
    // Fails, leaving the picture cleared, on a size outside PictureLimits, a depth other than
    // 1, 4, 8, 16, 24 or 32, or when the memory cannot be had. Bit fields apply to depths 16
    // and 32 only. With greyRamp a picture of depth 8 or less gets the grey ramp as its table.
    bool create(int width, int height, int depth, std::uint32_t compression = kPlain, const ChannelMasks &masks = {},
                bool greyRamp = true);
    void clear();

    // Takes the same size, depth, compression, masks, pixels and colour table as the other.
    bool copyFrom(const RasterImage &other);

    bool isNull() const { return !m_pixels; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }
    std::uint32_t compression() const { return m_compression; }
    const ChannelMasks &masks() const { return m_masks; }
    std::size_t stride() const { return m_stride; }
    std::size_t imageSize() const { return m_stride * static_cast<std::size_t>(m_height); }

    // The pixel block: imageSize() bytes, the bottom row first.
    std::uint8_t *pixels() { return m_pixels.get(); }
    const std::uint8_t *pixels() const { return m_pixels.get(); }

    // Row i counted from the top; row(0) is the last stride of the block.
    std::uint8_t *row(int i) { return m_pixels.get() + rowOffset(i); }
    const std::uint8_t *row(int i) const { return m_pixels.get() + rowOffset(i); }

    // 2^depth entries for depths up to 8, empty otherwise.
    const std::vector<ColourEntry> &colourTable() const { return m_colourTable; }
    // Entries first … first + count − 1, clipped to the table; the number of entries handled.
    int getColourTable(int first, int count, ColourEntry *entries) const;
    int setColourTable(int first, int count, const ColourEntry *entries);
    // Copies all 2^depth entries when both pictures have the same depth of 8 or less.
    bool copyColourTable(const RasterImage &other);
    // Entry i gets red = green = blue = i × (255 div (2^depth − 1)).
    void setGreyRamp();
    bool isGrey() const;

    // Nearest-neighbour stretch to exactly width × height (see NearestNeighbourMap), keeping the
    // depth and the colour table. Bit-field pictures come out plain (5-5-5 or blue, green, red, 0).
    bool resample(int width, int height);

    // Reverses every row; depths 8 and above only.
    void mirror();
    // Turns the picture upside down; any depth.
    void flip();
    // Quarter turns; depths 8 and above only.
    bool rotateClockwise();
    bool rotateAnticlockwise();

    // Re-expresses the pixels at another depth. Supported: 1 or 4 to 8 (the table is kept and
    // the new entries are black), and any depth to 24 or 32 (colours looked up, fourth byte 0).
    bool changeDepth(int newDepth);

private:
    struct FreeDeleter {
        void operator()(std::uint8_t *block) const { std::free(block); }
    };

    std::size_t rowOffset(int i) const { return static_cast<std::size_t>(m_height - 1 - i) * m_stride; }
    bool rotate(bool clockwise);

    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    std::uint32_t m_compression = kPlain;
    ChannelMasks m_masks;
    std::size_t m_stride = 0;
    std::unique_ptr<std::uint8_t[], FreeDeleter> m_pixels;
    std::vector<ColourEntry> m_colourTable;
};

} // namespace tool
