#pragma once

#include "tool/formats/ByteReader.h"
#include "tool/raster/RasterImage.h"

#include <cstdint>
#include <string>

// Small pictures and files made in code for the image tool's tests and fuzz seeds.
namespace tool::testing {

// A picture of any depth whose pixels vary with position (noise-like, so every codec path is
// used); palette pictures get a coloured table unless grey is asked for.
RasterImage patterned(int width, int height, int depth, bool grey = false, std::uint32_t seed = 1);

// Same size, depth and table, and the same bytes in every row up to the last pixel (row padding
// is not compared).
bool samePixels(const RasterImage &a, const RasterImage &b);

// Largest difference of any byte of two pictures of the same size and depth.
int largestDifference(const RasterImage &a, const RasterImage &b);

// A JPEG made with libjpeg directly: photo-like colour (or grey), the given chroma subsampling
// (2 for 4:2:0, 1 for 4:4:4), quality, and progressive or baseline.
std::string makeJpeg(int width, int height, int subsampling = 2, int quality = 90, bool progressive = false,
                     bool grey = false);

inline ByteView view(const std::string &bytes)
{
    return { reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size() };
}

bool writeFile(const std::string &path, const std::string &bytes);
std::string readFile(const std::string &path);

} // namespace tool::testing
