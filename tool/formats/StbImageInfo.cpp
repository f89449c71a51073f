#include "tool/formats/StbImageInfo.h"

// Only the formats the probe asks stb_image about, read from memory.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

namespace tool {

bool stbImageInfo(const std::uint8_t *data, int size, int *width, int *height)
{
    int components = 0;
    return stbi_info_from_memory(data, size, width, height, &components) != 0 && *width > 0 && *height > 0;
}

} // namespace tool
