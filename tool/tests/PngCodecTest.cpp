/*
 * Checks the PNG codec by round trips of its own output, by decoding its output with the libpng
 * simplified API, and by reading files that makePng builds directly with libpng. Those files cover
 * palettes with transparency, 16-bit grey and Adam7 interlacing. Layouts the reader refuses, and
 * truncated or checksum-damaged files, must fail and leave the picture null.
 */
#include "tool/formats/PngCodec.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <png.h>

using namespace tool;
using namespace tool::testing;

namespace {

// libpng write callback: the io pointer set in makePng is the std::string that collects the file,
// and each chunk of output is appended to it.
void appendTo(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

// A PNG made with libpng directly from raw rows of the file's own layout.
std::string makePng(int width, int height, int colourType, int bitDepth, const std::vector<std::string> &rows,
                    int paletteSize = 0, int transparentEntries = 0, bool interlaced = false)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendTo, nullptr);
    // Rows are passed to libpng unchanged, so each row must already hold bytes in the file's own
    // layout for this colour type and bit depth.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette entry i is red i*3, green 100+i, blue 255-i. Entry 2 is therefore (6, 102, 253).
    std::vector<png_color> palette(static_cast<std::size_t>(paletteSize));
    for (int i = 0; i < paletteSize; ++i)
        palette[static_cast<std::size_t>(i)]
            = { static_cast<png_byte>(i * 3), static_cast<png_byte>(100 + i), static_cast<png_byte>(255 - i) };
    if (paletteSize)
        png_set_PLTE(png, info, palette.data(), paletteSize);
    // The first transparentEntries palette entries get alpha 0.
    std::vector<png_byte> alpha(static_cast<std::size_t>(transparentEntries), 0);
    if (transparentEntries)
        png_set_tRNS(png, info, alpha.data(), transparentEntries, nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (const auto &row : rows)
        pointers.push_back(reinterpret_cast<png_bytep>(const_cast<char *>(row.data())));
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::string> rowsOf(int height, std::size_t bytes)
{
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row(bytes, '\0');
        for (std::size_t i = 0; i < bytes; ++i)
            row[i] = static_cast<char>((y * 31 + static_cast<int>(i) * 7) % 251);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(PngCodecTest, RoundTripsPaletteGreyColourAndAlpha)
{
    for (int depth : { 1, 4, 8, 24, 32 }) {
        const RasterImage image = patterned(11, 6, depth);
        const auto bytes = PngCodec::write(image);
        ASSERT_TRUE(bytes) << depth;
        RasterImage read;
        ASSERT_TRUE(PngCodec::read(view(*bytes), read)) << depth;
        EXPECT_TRUE(samePixels(image, read)) << depth;
    }
    // 16-bit pictures are refused by the PNG writer.
    EXPECT_FALSE(PngCodec::write(patterned(4, 4, 16)));
}

TEST(PngCodecTest, FourthByteIsAlpha)
{
    RasterImage image;
    ASSERT_TRUE(image.create(1, 1, 32));
    // Bytes are stored blue, green, red, alpha, so this pixel is red 30, green 20, blue 10, fully
    // transparent.
    image.row(0)[0] = 10, image.row(0)[1] = 20, image.row(0)[2] = 30, image.row(0)[3] = 0;
    const std::string bytes = *PngCodec::write(image);
    png_image simple {};
    simple.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&simple, bytes.data(), bytes.size()));
    // Asks libpng to deliver RGBA regardless of how the file stores it, so the check below shows
    // the channel order the writer used.
    simple.format = PNG_FORMAT_RGBA;
    std::uint8_t pixel[4] = {};
    ASSERT_TRUE(png_image_finish_read(&simple, nullptr, pixel, 0, nullptr));
    EXPECT_EQ(pixel[0], 30);
    EXPECT_EQ(pixel[2], 10);
    EXPECT_EQ(pixel[3], 0) << "fully transparent";
}

TEST(PngCodecTest, FilesFromAnotherWriter)
{
    // Palette with transparency: rows stay 8-bit indices, the palette is taken in full.
    const auto paletteRows = rowsOf(5, 9);
    RasterImage palette;
    // 256 palette entries, the first 3 transparent. The reader keeps the rows as 8-bit indices and
    // takes over the whole palette.
    ASSERT_TRUE(PngCodec::read(view(makePng(9, 5, PNG_COLOR_TYPE_PALETTE, 8, paletteRows, 256, 3)), palette));
    EXPECT_EQ(palette.depth(), 8);
    EXPECT_EQ(palette.row(4)[8], static_cast<std::uint8_t>(paletteRows[4][8]));
    // ColourEntry holds blue, green, red, then a fourth byte, so palette entry 2 (6, 102, 253)
    // reads back as {253, 102, 6, 0}.
    EXPECT_EQ(palette.colourTable()[2], (ColourEntry { 253, 102, 6, 0 }));

    // 16-bit grey reads as 8-bit grey (the high bytes).
    const auto greyRows = rowsOf(3, 8);
    RasterImage grey;
    ASSERT_TRUE(PngCodec::read(view(makePng(4, 3, PNG_COLOR_TYPE_GRAY, 16, greyRows)), grey));
    EXPECT_EQ(grey.depth(), 8);
    EXPECT_TRUE(grey.isGrey());
    // 16-bit samples are big-endian in PNG, so pixel 1 is bytes 2 and 3 of the row and its high
    // byte is row[2].
    EXPECT_EQ(grey.row(2)[1], static_cast<std::uint8_t>(greyRows[2][2]));

    // Interlaced colour reads like its plain twin.
    const auto colourRows = rowsOf(9, 3 * 10);
    RasterImage plain, interlaced;
    ASSERT_TRUE(PngCodec::read(view(makePng(10, 9, PNG_COLOR_TYPE_RGB, 8, colourRows)), plain));
    // Trailing arguments: no palette, no transparency, interlaced.
    ASSERT_TRUE(PngCodec::read(view(makePng(10, 9, PNG_COLOR_TYPE_RGB, 8, colourRows, 0, 0, true)), interlaced));
    EXPECT_TRUE(samePixels(plain, interlaced));
    // The file's first pixel is red, green, blue; the picture's first byte is blue, which is file
    // byte 2.
    EXPECT_EQ(plain.row(0)[0], static_cast<std::uint8_t>(colourRows[0][2])) << "blue-green-red order";
}

TEST(PngCodecTest, RefusedAndBrokenFiles)
{
    // The good file's header chunk ends at byte 33: an 8-byte signature, then length, type, 13
    // data bytes and CRC. Byte 30 lies inside that CRC, and "header only" keeps exactly these 33
    // bytes.
    const std::string good = makePng(4, 4, PNG_COLOR_TYPE_RGB, 8, rowsOf(4, 12));
    std::string badCrc = good;
    badCrc[30] = static_cast<char>(badCrc[30] ^ 0x55);
    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        { "grey with alpha", makePng(4, 4, PNG_COLOR_TYPE_GRAY_ALPHA, 8, rowsOf(4, 8)) },
        { "16-bit colour", makePng(4, 4, PNG_COLOR_TYPE_RGB, 16, rowsOf(4, 24)) },
        { "16-bit colour with alpha", makePng(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 16, rowsOf(4, 32)) },
        { "2-bit grey", makePng(4, 4, PNG_COLOR_TYPE_GRAY, 2, rowsOf(4, 1)) },
        { "truncated", good.substr(0, good.size() - 20) },
        { "header only", good.substr(0, 33) },
        { "bad checksum", badCrc },
        { "empty", "" },
    };
    // The first four cases are well-formed files in layouts the reader does not accept; the rest
    // are damaged copies of the good file.
    for (const auto &c : cases) {
        RasterImage read;
        EXPECT_FALSE(PngCodec::read(view(c.bytes), read)) << c.name;
        EXPECT_TRUE(read.isNull()) << c.name;
    }
}
