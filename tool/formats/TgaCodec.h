#pragma once

#include "tool/formats/ByteReader.h"

#include <optional>
#include <string>

namespace tool {

class RasterImage;

// Truevision TGA files with our own run-length coder: colour-mapped, true-colour and grey
// pictures of 8, 16, 24 and 32 bits, plain or run-length coded (image types 1, 2, 3, 9, 10, 11).
// Run-length packets are decoded over one pixel counter, so packets that cross rows (allowed by
// TGA 1.0) read correctly; a packet past the last pixel, data that ends early, a colour map past
// the end of the file and a colour index outside the map are refused.
class TgaCodec
{
public:
    static constexpr std::size_t kHeaderSize = 18;

    static bool read(ByteView data, RasterImage &image);
    // Run-length coded rows, top row first; depths 1 and 4 are first widened to 8.
    static std::optional<std::string> write(const RasterImage &image);
};

} // namespace tool
