#pragma once

#include "tool/formats/ByteReader.h"

#include <optional>
#include <string>

namespace tool {

class RasterImage;

// TIFF through libtiff, on memory. Colour (RGB of 8 bits and more, separated, YCbCr, LogLuv)
// goes through libtiff's RGBA reader into a 24-bit picture (32-bit with four samples); the rest
// (bilevel, grey, palette) is copied strip by strip at its own depth. The Orientation tag is
// applied once, by us: the RGBA reader is asked for the rows in stored order.
class TiffCodec
{
public:
    enum class ReadResult { Read, NoPage, Corrupted, Failed };

    static ReadResult read(ByteView data, RasterImage &image);
    // CCITT Group 3 for 1-bit pictures, JPEG (quality 85, 8 rows per strip) for the others.
    // 16-bit, 4-bit and colour 8-bit pictures are refused.
    static std::optional<std::string> write(const RasterImage &image);

    // Width and height of the first directory, without decoding; the size probe uses it.
    static bool readSize(ByteView data, int &width, int &height);

    // Sends libtiff's errors and warnings to standard error (never to a window or an abort).
    static void installMessageHandlers();
};

} // namespace tool
