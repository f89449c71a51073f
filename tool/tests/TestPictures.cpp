/*
 * Builds repeatable test pictures and JPEG files, and compares pictures for the tests. patterned
 * and makeJpeg draw on nextRandom from a fixed starting state, so equal arguments give equal bytes
 * on every run. samePixels and largestDifference look only at the bytes usedRowBytes counts, so
 * row padding never matters. writeFile and readFile move whole byte strings to and from disk.
 */
#include "TestPictures.h"

#include "tool/raster/PixelReader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <jpeglib.h>

namespace tool::testing {

namespace {

// A linear congruential step on the caller's state. The low 8 bits repeat with short periods in a
// generator of this kind, so they are dropped, and results lie in 0 to 16777215.
std::uint32_t nextRandom(std::uint32_t &state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Counts the bytes that hold pixels in one row, rounded up to whole bytes: width 9 at depth 4 is
// 36 bits, and (36 + 7) / 8 gives 5 bytes.
std::size_t usedRowBytes(const RasterImage &image)
{
    return (static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.depth()) + 7) / 8;
}

} // namespace

RasterImage patterned(int width, int height, int depth, bool grey, std::uint32_t seed)
{
    RasterImage image;
    if (!image.create(width, height, depth))
        return image;
    std::uint32_t state = seed;
    const std::size_t used = usedRowBytes(image);
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = image.row(y);
        for (std::size_t i = 0; i < used; ++i) {
            // Runs of equal bytes as well as noise, so run-length coders meet both.
            const bool run = ((i / 8) + static_cast<std::size_t>(y)) % 3 == 0;
            // Within each block of 8 bytes, every byte is either y * 7 cut to 8 bits or noise.
            // Every third block is a run, and the pattern shifts by one block per row.
            row[i] = static_cast<std::uint8_t>(run ? y * 7 : nextRandom(state));
        }
        // Example: width 9 at depth 1 uses 2 bytes, which is 16 bits for 9 pixels, so spare is 7.
        // The mask 0xFF << 7 then keeps only the top bit of the last byte, because pixels fill
        // each byte from its highest bit.
        if (depth < 8 && used * 8 > static_cast<std::size_t>(width * depth)) {
            // Bits past the last pixel stay 0, as writers leave them.
            const int spare = static_cast<int>(used * 8) - width * depth;
            row[used - 1] = static_cast<std::uint8_t>(row[used - 1] & (0xFF << spare));
        }
    }
    // Only palette depths without the grey flag get a table, of 2 to the depth entries, drawn from
    // the same state as the pixels. setColourTable is never called for grey pictures or deeper
    // ones.
    if (depth <= 8 && !grey) {
        std::vector<ColourEntry> table(static_cast<std::size_t>(1) << depth);
        for (auto &entry : table)
            entry = { static_cast<std::uint8_t>(nextRandom(state)), static_cast<std::uint8_t>(nextRandom(state)),
                      static_cast<std::uint8_t>(nextRandom(state)), 0 };
        image.setColourTable(0, static_cast<int>(table.size()), table.data());
    }
    return image;
}

bool samePixels(const RasterImage &a, const RasterImage &b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.depth() != b.depth()
        || a.colourTable() != b.colourTable())
        return false;
    // Colour tables count as part of the pixels here. Row bytes past the last pixel may differ.
    const std::size_t used = usedRowBytes(a);
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.row(y), b.row(y), used) != 0)
            return false;
    }
    return true;
}

int largestDifference(const RasterImage &a, const RasterImage &b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.depth() != b.depth())
        return 256;
    int largest = 0;
    const std::size_t used = usedRowBytes(a);
    for (int y = 0; y < a.height(); ++y)
        for (std::size_t i = 0; i < used; ++i)
            largest = std::max(largest, std::abs(a.row(y)[i] - b.row(y)[i]));
    return largest;
}

std::string makeJpeg(int width, int height, int subsampling, int quality, bool progressive, bool grey)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space has to be set before it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (!grey) {
        // Setting the luma factors to 2 while chroma stays at 1 halves chroma in both directions
        // (4:2:0); a value of 1 keeps full chroma.
        info.comp_info[0].h_samp_factor = subsampling;
        info.comp_info[0].v_samp_factor = subsampling;
    }
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    std::uint32_t state = 7;
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            // noise - 20 spans -20 to 19 around a gradient. The fixed starting state of 7 makes
            // every JPEG of the same size hold the same pixels. Grey uses only base[0], the
            // left-to-right ramp, and only the first width bytes of row.
            const int noise = static_cast<int>(nextRandom(state) % 40);
            const int base[3] = { (x * 255) / width, (y * 255) / height, ((x + y) * 97) % 256 };
            for (int c = 0; c < info.input_components; ++c)
                row[static_cast<std::size_t>(x * info.input_components + c)]
                    = static_cast<std::uint8_t>(std::clamp(base[c] + noise - 20, 0, 255));
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char *>(buffer), size);
    std::free(buffer);
    return bytes;
}

bool writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string readFile(const std::string &path)
{
    // A file that cannot be opened yields an empty string, which the helper test relies on while
    // it polls.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace tool::testing
