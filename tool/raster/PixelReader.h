#pragma once

#include "tool/raster/ColourEntry.h"

#include <cstdint>

namespace tool {

class RasterImage;

// Reads single pixels of a picture of any depth and compression as colours, for the slow,
// general paths (depth changes, bit-field conversion). The fourth byte of the colour is the
// picture's fourth byte at depth 32 and 0 otherwise.
class PixelReader
{
public:
    explicit PixelReader(const RasterImage &image);

    // Table index at depths 1, 4 and 8; 0 otherwise.
    static int indexAt(const std::uint8_t *row, int x, int depth);
    static void setIndexAt(std::uint8_t *row, int x, int depth, int index);

    ColourEntry colourAt(const std::uint8_t *row, int x) const;

private:
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        int bits = 0;
        std::uint8_t expand(std::uint32_t value) const;
    };
    static Channel channelFor(std::uint32_t mask);

    const RasterImage &m_image;
    Channel m_red;
    Channel m_green;
    Channel m_blue;
};

} // namespace tool
