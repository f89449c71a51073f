#pragma once

#include "tool/formats/ByteReader.h"
#include "tool/formats/PictureSize.h"

#include <optional>

namespace tool {

// Tells a picture's size from its content (not its name), without decoding it, for the formats
// the original platform's probe knew: JPEG (libjpeg's header reader), PNG, BMP and GIF
// (stb_image's header readers) and TIFF (libtiff's first directory). For anything else, PCX and
// TGA included, it has no answer. stb_image is not used for JPEG: its header reader builds the
// Huffman tables and writes out of bounds on damaged ones (found by fuzzing the probe).
class SizeProbe
{
public:
    static std::optional<PictureSize> probe(ByteView data);
};

} // namespace tool
