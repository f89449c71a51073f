#pragma once

#include "tool/formats/ByteReader.h"

#include <optional>
#include <string>

namespace tool {

class RasterImage;

// ZSoft PCX files with our own run-length coder: 1, 4 and 8 bits in one plane, 24 bits in three
// planes (and 32 in four). The reader decodes the whole raster as one byte stream, so runs may
// cross lines and planes as the writer makes them, and refuses a run past the raster, data that
// ends before the raster is full and an 8-bit palette that overlaps the image data.
class PcxCodec
{
public:
    static constexpr std::size_t kHeaderSize = 128;
    static constexpr std::size_t kPaletteBytes = 768;

    static bool read(ByteView data, RasterImage &image);
    // Depths 1, 4, 8 and 24; 16 and 32 are refused.
    static std::optional<std::string> write(const RasterImage &image);
};

} // namespace tool
