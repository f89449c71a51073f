/*
 * Tests the TIFF codec against files read and made with libtiff directly. TiffReader opens written
 * bytes in memory to inspect their tags. makeTiff writes uncompressed grey or RGB files with a
 * chosen orientation and strip height. The tests cover the compression chosen for each depth, the
 * pictures the writer refuses, orientation on both read routes, and the NoPage and Failed results.
 */
#include "tool/formats/TiffCodec.h"
#include "TestPictures.h"
#include "tool/formats/TiffMemoryStream.h"

#include <gtest/gtest.h>

#include <tiffio.h>

using namespace tool;
using namespace tool::testing;

namespace {

// stream is declared before tiff, so it already exists when the initializer list opens tiff. The
// destructor body closes the handle before stream is destroyed.
struct TiffReader {
    explicit TiffReader(const std::string &bytes)
        : stream(view(bytes))
        , tiff(stream.open("test", "r", nullptr))
    { }
    ~TiffReader()
    {
        if (tiff)
            TIFFClose(tiff);
    }
    // Returns 0xFFFFFFFF when the tag is absent. Tags that libtiff hands back as 16-bit values,
    // such as compression, photometric and samples per pixel, must be read with tag16 instead.
    std::uint32_t tag(ttag_t which)
    {
        std::uint32_t value = 0;
        return TIFFGetField(tiff, which, &value) ? value : 0xFFFFFFFF;
    }
    std::uint16_t tag16(ttag_t which)
    {
        std::uint16_t value = 0;
        return TIFFGetField(tiff, which, &value) ? value : 0xFFFF;
    }
    TiffMemoryStream stream;
    TIFF *tiff;
};

// An uncompressed TIFF made with libtiff directly: 8-bit grey (photometric 1) or 8-bit RGB,
// with the given orientation; pixel (x, y) of grey files is y * 16 + x.
std::string makeTiff(int width, int height, int samples, int orientation, int rowsPerStrip = 2)
{
    // out is filled through stream, and TIFFClose flushes what is still pending, so it must run
    // before out is returned.
    std::string out;
    TiffMemoryStream stream(out);
    TIFF *tiff = stream.open("fixture", "w", nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width * samples));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int s = 0; s < samples; ++s)
                row[static_cast<std::size_t>(x * samples + s)] = static_cast<std::uint8_t>(y * 16 + x + s * 100);
        TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0);
    }
    TIFFClose(tiff);
    return out;
}

} // namespace

TEST(TiffCodecTest, OneBitPicturesUseGroup3AndColourUsesJpeg)
{
    const RasterImage bilevel = patterned(37, 9, 1, true);
    const auto fax = TiffCodec::write(bilevel);
    ASSERT_TRUE(fax);
    {
        TiffReader reader(*fax);
        ASSERT_TRUE(reader.tiff);
        EXPECT_EQ(reader.tag16(TIFFTAG_COMPRESSION), COMPRESSION_CCITTFAX3);
        EXPECT_EQ(reader.tag16(TIFFTAG_PHOTOMETRIC), PHOTOMETRIC_MINISBLACK) << "entry 0 is the darker one";
        EXPECT_EQ(reader.tag(TIFFTAG_ROWSPERSTRIP), 1u);
    }
    RasterImage read;
    ASSERT_EQ(TiffCodec::read(view(*fax), read), TiffCodec::ReadResult::Read);
    EXPECT_TRUE(samePixels(bilevel, read));

    // JPEG is lossy, so the colour picture is checked only by size and depth.
    const RasterImage colour = patterned(40, 20, 24);
    const auto jpeg = TiffCodec::write(colour);
    ASSERT_TRUE(jpeg);
    {
        TiffReader reader(*jpeg);
        ASSERT_TRUE(reader.tiff);
        EXPECT_EQ(reader.tag16(TIFFTAG_COMPRESSION), COMPRESSION_JPEG);
        EXPECT_EQ(reader.tag(TIFFTAG_ROWSPERSTRIP), 8u);
        EXPECT_EQ(reader.tag16(TIFFTAG_SAMPLESPERPIXEL), 3);
    }
    ASSERT_EQ(TiffCodec::read(view(*jpeg), read), TiffCodec::ReadResult::Read);
    EXPECT_EQ(read.depth(), 24);
    EXPECT_EQ(read.width(), 40);
    EXPECT_EQ(read.height(), 20);

    RasterImage grey = patterned(16, 16, 8, true);
    const auto greyBytes = TiffCodec::write(grey);
    ASSERT_TRUE(greyBytes);
    ASSERT_EQ(TiffCodec::read(view(*greyBytes), read), TiffCodec::ReadResult::Read);
    EXPECT_EQ(read.depth(), 8);
    EXPECT_TRUE(read.isGrey());
}

TEST(TiffCodecTest, WriterRefusals)
{
    // 16-bit, 4-bit and 8-bit palette pictures are refused; 8-bit grey and 32-bit pictures are
    // written.
    EXPECT_FALSE(TiffCodec::write(patterned(4, 4, 16)));
    EXPECT_FALSE(TiffCodec::write(patterned(4, 4, 4)));
    EXPECT_FALSE(TiffCodec::write(patterned(4, 4, 8)));
    EXPECT_TRUE(TiffCodec::write(patterned(4, 4, 8, true)));
    EXPECT_TRUE(TiffCodec::write(patterned(4, 4, 32)));
}

TEST(TiffCodecTest, OrientationIsAppliedOnceOnBothRoutes)
{
    // Upright pixel (column, row) for each orientation of a 3 × 2 stored picture, where stored
    // pixel (x, y) is y * 16 + x.
    struct Case {
        int orientation;
        int width, height;
        int topLeft, topRight;
    };
    // Example, orientation 3: top-left is stored pixel (2, 1), giving 16 + 2 = 18, and top-right
    // is (0, 1), giving 16. Orientations 5 to 8 swap width and height, so orientation 6 starts
    // with stored (0, 1) = 16, then (0, 0) = 0.
    const Case cases[] = {
        { 1, 3, 2, 0, 2 },  { 2, 3, 2, 2, 0 },  { 3, 3, 2, 18, 16 }, { 4, 3, 2, 16, 18 },
        { 5, 2, 3, 0, 16 }, { 6, 2, 3, 16, 0 }, { 7, 2, 3, 18, 2 },  { 8, 2, 3, 2, 18 },
    };
    // One sample takes the grey strip reader and three take the RGBA reader. Each route must apply
    // the orientation exactly once.
    for (int samples : { 1, 3 }) {
        for (const Case &c : cases) {
            RasterImage read;
            ASSERT_EQ(TiffCodec::read(view(makeTiff(3, 2, samples, c.orientation)), read), TiffCodec::ReadResult::Read);
            ASSERT_EQ(read.width(), c.width) << c.orientation;
            ASSERT_EQ(read.height(), c.height) << c.orientation;
            const int bytes = read.depth() / 8;
            // On the RGBA route the first sample is red, the picture's third byte.
            const int channel = samples == 3 ? 2 : 0;
            EXPECT_EQ(read.row(0)[channel], c.topLeft) << samples << " samples, orientation " << c.orientation;
            EXPECT_EQ(read.row(0)[(c.width - 1) * bytes + channel], c.topRight)
                << samples << " samples, orientation " << c.orientation;
        }
    }
}

TEST(TiffCodecTest, MissingPageAndCorruptFiles)
{
    RasterImage read;
    // A little-endian header whose first-directory offset is 0, so there is no page.
    const std::string noPage("II\x2A\0\0\0\0\0", 8);
    EXPECT_EQ(TiffCodec::read(view(noPage), read), TiffCodec::ReadResult::NoPage);
    // Three bytes are too short for a header, and an empty view fails as well.
    EXPECT_EQ(TiffCodec::read(view("II*"), read), TiffCodec::ReadResult::Failed);
    EXPECT_EQ(TiffCodec::read({}, read), TiffCodec::ReadResult::Failed);

    // Strips cut off: the grey strip reader and the RGBA reader both fail.
    const std::string grey = makeTiff(64, 64, 1, 1, 64);
    const std::string colour = makeTiff(64, 64, 3, 1, 64);
    EXPECT_NE(TiffCodec::read(view(grey.substr(0, 200) + std::string(grey.size() - 200, '\0')), read),
              TiffCodec::ReadResult::Read);
    const auto colourResult = TiffCodec::read(view(colour.substr(0, 300)), read);
    EXPECT_NE(colourResult, TiffCodec::ReadResult::Read);
    // read is reused, so this checks that the failed RGBA read left it null.
    EXPECT_TRUE(read.isNull());
}
