#pragma once

#include "tool/formats/ByteReader.h"

#include <optional>
#include <string>

namespace tool {

class RasterImage;

// PNG through libpng. Palette files keep their indices and palette, grey files read as grey
// pictures (16-bit samples cut to 8), colour files as 24- or 32-bit pictures. A transparency
// chunk is not expanded into an alpha channel: the picture keeps the file's own pixel layout.
// Grey-with-alpha files and pixel depths the picture cannot hold (2 bits, 48 or 64) fail.
class PngCodec
{
public:
    static bool read(ByteView data, RasterImage &image);
    // Palette files for depths up to 8, colour for 24, colour with alpha for 32; 16 is refused.
    static std::optional<std::string> write(const RasterImage &image);
};

} // namespace tool
