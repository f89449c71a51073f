#pragma once

#include <string>

namespace tool {

class RasterImage;

// The GIF variant of LZW encoding for a picture of depth 1, 4 or 8: pixels row by row from the
// top, strings found through a direct table of 4096 × 256 codes, a clear code first and whenever
// the code space is used up, the end code last.
class LzwEncoder
{
public:
    // The packed code stream (not yet cut into sub-blocks).
    static std::string encode(const RasterImage &image, int minimumCodeSize);
};

} // namespace tool
