/*
 * Checks that file names select the format by their extension, case-insensitively, and that
 * PictureFile reads and encodes only known formats. It also checks that SizeProbe finds the width
 * and height from the file bytes alone, whatever the name, and returns nothing for unrecognised or
 * damaged data.
 */
#include "tool/formats/PictureFormat.h"
#include "TestPictures.h"
#include "tool/formats/PictureFile.h"
#include "tool/formats/SizeProbe.h"

#include <gtest/gtest.h>

using namespace tool;
using namespace tool::testing;

TEST(PictureFormatTest, ExtensionSelectsTheFormat)
{
    // The extension counts only after the last dot of the last path component, so "dir.jpg/x" and
    // a bare "jpg" are Unknown. Only the listed spellings count, so ".tiff" and ".jfif" are
    // Unknown too.
    const struct {
        const char *path;
        PictureFormat format;
    } cases[] = {
        { "a.bmp", PictureFormat::Bmp },         { "/w/A.BMP", PictureFormat::Bmp },
        { "x.pcx", PictureFormat::Pcx },         { "x.jpg", PictureFormat::Jpeg },
        { "x.JPeG", PictureFormat::Jpeg },       { "x.gif", PictureFormat::Gif },
        { "x.tga", PictureFormat::Tga },         { "x.tif", PictureFormat::Tiff },
        { "x.png", PictureFormat::Png },         { "x.tiff", PictureFormat::Unknown },
        { "x.jfif", PictureFormat::Unknown },    { "jpg", PictureFormat::Unknown },
        { "dir.jpg/x", PictureFormat::Unknown }, { "p..jpg", PictureFormat::Jpeg },
        { "", PictureFormat::Unknown },
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatForPath(c.path), c.format) << c.path;
}

TEST(PictureFormatTest, UnknownExtensionNeitherReadsNorEncodes)
{
    const RasterImage image = patterned(4, 4, 24);
    const auto bmp = PictureFile::encode("x.bmp", image);
    ASSERT_TRUE(bmp);
    RasterImage read;
    // The bytes are a valid BMP, but the name decides the format, so an unknown extension fails
    // and the picture stays null.
    EXPECT_FALSE(PictureFile::read("x.tiff", view(*bmp), read).read);
    EXPECT_TRUE(read.isNull());
    EXPECT_FALSE(PictureFile::encode("x.webp", image));
    EXPECT_TRUE(PictureFile::read("x.BMP", view(*bmp), read).read);
}

TEST(PictureFormatTest, SizeProbeKnowsFiveFormatsByContent)
{
    const RasterImage image = patterned(37, 21, 24);
    // The encoder is chosen by each name, and the probe then gets only the bytes.
    for (const char *name : { "x.bmp", "x.jpg", "x.png", "x.tif" }) {
        const auto bytes = PictureFile::encode(name, image);
        ASSERT_TRUE(bytes) << name;
        const auto size = SizeProbe::probe(view(*bytes));
        ASSERT_TRUE(size) << name;
        EXPECT_EQ(*size, (PictureSize { 37, 21 })) << name;
    }
    EXPECT_FALSE(SizeProbe::probe(view("not a picture at all")));
    // An empty view yields no size rather than failing in some other way.
    EXPECT_FALSE(SizeProbe::probe({}));
}

TEST(PictureFormatTest, SizeProbeSurvivesDamagedJpegTables)
{
    // Found by fuzzing: stb_image's JPEG header reader wrote past its Huffman tables on this file.
    const std::string bytes
        = readFile(std::string(QUIB_SOURCE_DIR) + "/tool/tests/data/stb-jpeg-header-bad-huffman-counts.jpg");
    // The size check makes sure the intended data file was loaded, so the next expectation cannot
    // pass on a wrong or empty file.
    ASSERT_EQ(bytes.size(), 599u);
    EXPECT_FALSE(SizeProbe::probe(view(bytes)));
    const std::string good = makeJpeg(40, 24);
    // A valid JPEG must still probe correctly after the damaged one.
    EXPECT_EQ(SizeProbe::probe(view(good)), (PictureSize { 40, 24 }));
}
