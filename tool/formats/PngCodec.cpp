/*
 * Reads and writes PNG in memory through libpng. A Reader or Writer owns libpng's structs for a
 * single call. readHeader points libpng at the byte view, caps sizes and chunk memory, and chooses
 * the picture's depth and libpng's transforms. read() then points libpng's row pointers straight
 * into the new picture's rows, copies the palette and decodes. Each of readHeader, readRows and
 * encode sets its own setjmp, and any libpng error lands back there as a false result. Buffers are
 * therefore made by the callers before any jump can happen.
 */
#include "tool/formats/PngCodec.h"

#include "tool/raster/PictureLimits.h"
#include "tool/raster/RasterImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

// libpng reports errors through the error function given below, which jumps back to the
// function that made the call (png_jmpbuf). Those functions hold no C++ object whose destructor
// a jump would skip; buffers are made before, by their callers.

namespace tool {

namespace {

// Passed to png_set_user_limits, so png_read_info raises an error, and readHeader returns false,
// for a side larger than the picture allows.
constexpr png_uint_32 kMaxSide = static_cast<png_uint_32>(PictureLimits::kMaxSide);
// Caps what libpng allocates for any one chunk.
constexpr png_alloc_size_t kMaxChunkBytes = 8'000'000;
// Caps how many ancillary chunks libpng keeps.
constexpr png_uint_32 kMaxAncillaryChunks = 1000;

// libpng's error callback must not return, so it prints the message and jumps to whichever setjmp
// in readHeader, readRows or encode is active.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp message)
{
    std::fprintf(stderr, "tool: png: %s\n", message);
    png_longjmp(png, 1);
}

// Warnings are only printed, and decoding carries on.
void printWarning(png_structp, png_const_charp message)
{
    std::fprintf(stderr, "tool: png: %s\n", message);
}

struct MemorySource {
    ByteView data;
    // Offset of the next unread byte. It never passes data.size().
    std::size_t position = 0;
};

void readFromMemory(png_structp png, png_bytep target, png_size_t length)
{
    auto *source = static_cast<MemorySource *>(png_get_io_ptr(png));
    // Written as a subtraction so position + length cannot wrap. For example size 100, position 96
    // and length 8 gives 8 > 4, which is an error. png_error jumps away, so the memcpy is skipped.
    if (length > source->data.size() - source->position)
        png_error(png, "file ends early");
    std::memcpy(target, source->data.data() + source->position, length);
    source->position += length;
}

void writeToMemory(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is writer.output, given to png_set_write_fn in encode.
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

// Output goes to a string, so there is nothing to flush.
void flushNothing(png_structp)
{ }

// Either libpng creation can fail, so callers test both pointers before use. Copying is deleted so
// the structs are destroyed exactly once.
struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemorySource source;

    Reader()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, printWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;
};

// The picture's depth for the file: its pixel depth, with 16 (grey of 16 bits) taken as 8; 0
// when the picture cannot hold it (2 bits, or colour of 16 bits per channel).
int depthFor(png_structp png, png_infop info)
{
    // Depth is channels times bits per channel. For example palette 8 gives 1×8=8, RGB gives
    // 3×8=24 and RGBA gives 32. Grey 16 gives 16 and becomes 8, matching png_set_strip_16 in
    // readHeader.
    const int depth = png_get_channels(png, info) * png_get_bit_depth(png, info);
    if (depth == 16)
        return 8;
    return PictureLimits::isSupportedDepth(depth) ? depth : 0;
}

// Reads up to the image data; the picture's size and depth come back.
bool readHeader(Reader &reader, int &width, int &height, int &depth)
{
    png_structp png = reader.png;
    png_infop info = reader.info;
    // Any libpng error raised from here to the return comes back here with a non-zero value.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reader.source, readFromMemory);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxAncillaryChunks);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    // Checked before depthFor: 8-bit grey with alpha gives 2×8=16, which depthFor would take for
    // 16-bit grey.
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        return false;
    depth = depthFor(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    if (depth == 0 || !PictureLimits::accepts(width, height, depth))
        return false;
    if (png_get_bit_depth(png, info) == 16)
        png_set_strip_16(png);
    if (colourType & PNG_COLOR_MASK_COLOR)
        png_set_bgr(png);
    // Lets png_read_image run every interlace pass, so interlaced files fill the same rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // After the transforms, libpng's row size must equal the picture's packed row,
    // (width×depth+7)/8. For example width 10 at depth 1 gives 2 bytes. Otherwise png_read_image
    // would write rows of another length through the row pointers.
    return png_get_rowbytes(png, info) == (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 7) / 8;
}

bool readPalette(Reader &reader, RasterImage &image)
{
    png_colorp palette = nullptr;
    int count = 0;
    // Grey and colour files have no PLTE, and that counts as success.
    if (!png_get_PLTE(reader.png, reader.info, &palette, &count))
        return true;
    if (count > 256)
        return false;
    std::vector<ColourEntry> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        entries[static_cast<std::size_t>(i)] = { palette[i].blue, palette[i].green, palette[i].red, 0 };
    image.setColourTable(0, count, entries.data());
    return true;
}

bool readRows(Reader &reader, std::vector<png_bytep> &rows)
{
    // A decode error lands here. read() then clears the partly filled picture.
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    // The row pointers are the picture's own rows, so pixels are decoded in place with no copy.
    png_read_image(reader.png, rows.data());
    // Reads the chunks after the image data and discards them; a file that ends there early fails
    // through readFromMemory.
    png_read_end(reader.png, nullptr);
    return true;
}

struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Collects the encoded file through writeToMemory.
    std::string output;

    Writer()
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, printWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~Writer() { png_destroy_write_struct(&png, &info); }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;
};

// palette and rows are built by write() before this setjmp, so no C++ object is made between
// setjmp and a possible jump.
bool encode(Writer &writer, const RasterImage &image, std::vector<png_color> &palette, std::vector<png_bytep> &rows)
{
    png_structp png = writer.png;
    png_infop info = writer.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &writer.output, writeToMemory, flushNothing);
    const int depth = image.depth();
    // Bits per channel is depth/channels: 32 gives 4×8, 24 gives 3×8, 8 gives 1×8, 4 gives 1×4 and
    // 1 gives 1×1. write() refuses depth 16 before this point.
    const int channels = depth == 32 ? 4 : depth <= 8 ? 1 : 3;
    const int colourType = depth == 32 ? PNG_COLOR_TYPE_RGB_ALPHA
        : depth == 24                  ? PNG_COLOR_TYPE_RGB
                                       : PNG_COLOR_TYPE_PALETTE;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 depth / channels, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    if (depth > 8)
        png_set_bgr(png);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

} // namespace

bool PngCodec::read(ByteView data, RasterImage &image)
{
    image.clear();
    Reader reader;
    if (!reader.png || !reader.info)
        return false;
    reader.source.data = data;
    int width = 0, height = 0, depth = 0;
    if (!readHeader(reader, width, height, depth) || !image.create(width, height, depth))
        return false;
    // One pointer per picture row, made before readRows sets its jump point.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = image.row(y);
    // Palette or row failures clear the picture, so a failed read leaves no half-filled picture
    // behind.
    if (!readPalette(reader, image) || !readRows(reader, rows)) {
        image.clear();
        return false;
    }
    return true;
}

std::optional<std::string> PngCodec::write(const RasterImage &image)
{
    if (image.isNull() || image.depth() == 16)
        return std::nullopt;
    Writer writer;
    if (!writer.png || !writer.info)
        return std::nullopt;
    std::vector<png_color> palette;
    for (const ColourEntry &entry : image.colourTable())
        palette.push_back({ entry.red, entry.green, entry.blue });
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.row(y));
    if (!encode(writer, image, palette, rows))
        return std::nullopt;
    return std::move(writer.output);
}

} // namespace tool
