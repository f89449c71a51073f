#pragma once

#include "tool/formats/ByteReader.h"

#include <optional>
#include <string>

namespace tool {

class RasterImage;

// Windows bitmap files: uncompressed and bit-field pictures of depths 1, 4, 8, 16, 24 and 32
// with a 40-, 108- or 124-byte info header. Run-length compressed files are not read.
class BmpCodec
{
public:
    static bool read(ByteView data, RasterImage &image);
    // The whole file: a 40-byte info header, the colour table or masks, the pixel block as the
    // picture stores it. Any picture can be written.
    static std::optional<std::string> write(const RasterImage &image);
};

} // namespace tool
