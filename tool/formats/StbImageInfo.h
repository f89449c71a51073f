#pragma once

#include <cstdint>

namespace tool {

// stb_image's header reader for PNG, BMP and GIF; true with the size when it knows the file.
bool stbImageInfo(const std::uint8_t *data, int size, int *width, int *height);

} // namespace tool
