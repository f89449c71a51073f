#pragma once

#include "tool/formats/ByteReader.h"

#include <optional>
#include <string>

namespace tool {

class RasterImage;

// GIF files with our own LZW coder. The reader decodes the first frame at the frame's own size as
// an 8-bit picture with the frame's (or the global) colour table; the writer makes a one-frame
// GIF89a with a local colour table from a picture of depth 1, 4 or 8.
//
// Refused: a block walk that meets an unknown byte or no trailer, no frame, more than
// kMaxFrames frames, a frame outside the logical screen, a colour table past the end of the
// file, a code stream that is damaged or ends before the frame is full.
class GifCodec
{
public:
    static constexpr int kMaxFrames = 2047;

    static bool read(ByteView data, RasterImage &image);
    static std::optional<std::string> write(const RasterImage &image);
};

} // namespace tool
