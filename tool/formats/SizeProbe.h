#pragma once

#include "tool/formats/ByteReader.h"
#include "tool/formats/PictureSize.h"

#include <optional>

namespace tool {

// A second decoder, independent of the tool's own readers, that tells a picture's size from its
// content (not its name). It knows JPEG, BMP, PNG and GIF (through stb_image) and TIFF (through
// libtiff's first directory); for anything else, PCX and TGA included, it has no answer.
class SizeProbe
{
public:
    static std::optional<PictureSize> probe(ByteView data);
};

} // namespace tool
