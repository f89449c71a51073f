/*
 * Checks the JPEG reader and writer through public calls only, using pictures built by makeJpeg
 * and comparison helpers from TestPictures. Colour files decode to 24 bits in blue, green, red
 * byte order, grey files to 8 bits, and the writer takes only those two kinds. Reading with a
 * target size must give exactly the pixels of a full read followed by resample. Truncated files
 * still give a picture of full height, while damaged headers fail and leave the destination null.
 */
#include "tool/formats/JpegCodec.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tool;
using namespace tool::testing;

TEST(JpegCodecTest, ColourAndGreyFilesReadAtTheirDepth)
{
    RasterImage colour;
    ASSERT_TRUE(JpegCodec::read(view(makeJpeg(40, 30)), colour));
    EXPECT_EQ(colour.width(), 40);
    EXPECT_EQ(colour.height(), 30);
    EXPECT_EQ(colour.depth(), 24);
    // The top-left of the test picture is dark in red and green, the right edge bright in red.
    EXPECT_GT(colour.row(15)[39 * 3 + 2], 200) << "red is the third byte";
    // The first byte of a 24-bit pixel is blue, so at x 39 on the bright red edge it must be lower
    // than the red byte.
    EXPECT_LT(colour.row(15)[39 * 3 + 0], colour.row(15)[39 * 3 + 2]);

    RasterImage grey;
    // The last argument asks makeJpeg for a grey file, so the reader must report depth 8 and a
    // grey table rather than expand to 24 bits.
    ASSERT_TRUE(JpegCodec::read(view(makeJpeg(20, 10, 1, 90, false, true)), grey));
    EXPECT_EQ(grey.depth(), 8);
    EXPECT_TRUE(grey.isGrey());
    const auto written = JpegCodec::write(grey);
    ASSERT_TRUE(written);
    RasterImage again;
    ASSERT_TRUE(JpegCodec::read(view(*written), again));
    EXPECT_EQ(again.depth(), 8) << "a grey picture is written with one component";
    // JPEG is lossy, so a round trip is only held to a bound on the largest per-byte difference,
    // not to equality.
    EXPECT_LT(largestDifference(grey, again), 40);
}

TEST(JpegCodecTest, WriterTakesOnly24BitAndGreyPictures)
{
    // Only 24-bit pictures and 8-bit pictures marked grey are accepted. An 8-bit picture without
    // the grey flag is refused like the other depths.
    for (int depth : { 1, 4, 8, 16, 32 })
        EXPECT_FALSE(JpegCodec::write(patterned(8, 8, depth))) << depth;
    EXPECT_TRUE(JpegCodec::write(patterned(8, 8, 8, true)));
    EXPECT_TRUE(JpegCodec::write(patterned(8, 8, 24)));
    // A default-constructed picture has no pixels, so writing it must fail rather than produce an
    // empty file.
    EXPECT_FALSE(JpegCodec::write(RasterImage()));
}

TEST(JpegCodecTest, ColourRoundTripStaysClose)
{
    RasterImage smooth;
    ASSERT_TRUE(smooth.create(64, 48, 24));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            // The smooth gradient (blue rising by 4 per column, green by 5 per row, red fixed)
            // keeps compression error small enough for the bound of 24.
            smooth.row(y)[3 * x] = static_cast<std::uint8_t>(x * 4);
            smooth.row(y)[3 * x + 1] = static_cast<std::uint8_t>(y * 5);
            smooth.row(y)[3 * x + 2] = 128;
        }
    const auto bytes = JpegCodec::write(smooth);
    ASSERT_TRUE(bytes);
    // Every written stream must open with the JPEG start-of-image marker FF D8.
    EXPECT_EQ(bytes->substr(0, 2), "\xFF\xD8");
    RasterImage read;
    ASSERT_TRUE(JpegCodec::read(view(*bytes), read));
    EXPECT_LT(largestDifference(smooth, read), 24);
}

TEST(JpegCodecTest, ReadingWhileFittingEqualsReadingThenResampling)
{
    struct Case {
        int width, height, subsampling;
        bool progressive, grey;
        PictureSize target;
    };
    // The cases cover shrinking, enlarging 160x120 to 350x525, odd sizes, one- and two-fold
    // subsampling, progressive and grey files, and extreme aspect ratios.
    const Case cases[] = {
        { 160, 120, 2, false, false, { 70, 52 } }, { 160, 120, 2, false, false, { 350, 525 } },
        { 161, 97, 2, false, false, { 70, 97 } },  { 161, 97, 1, false, false, { 161, 40 } },
        { 64, 64, 2, true, false, { 33, 17 } },    { 50, 40, 1, false, true, { 7, 39 } },
        { 300, 20, 2, false, false, { 300, 3 } },  { 17, 300, 2, true, false, { 5, 299 } },
    };
    for (const Case &c : cases) {
        const std::string file = makeJpeg(c.width, c.height, c.subsampling, 90, c.progressive, c.grey);
        RasterImage full;
        ASSERT_TRUE(JpegCodec::read(view(file), full));
        ASSERT_TRUE(full.resample(c.target.width, c.target.height));
        RasterImage fitted;
        ASSERT_TRUE(JpegCodec::read(view(file), fitted, c.target));
        // samePixels demands exact equality, so the fitting path must choose the same source
        // pixels as RasterImage::resample.
        EXPECT_TRUE(samePixels(full, fitted))
            << c.width << "x" << c.height << " to " << c.target.width << "x" << c.target.height;
    }
}

TEST(JpegCodecTest, TruncatedFileReadsUpToItsEnd)
{
    const std::string file = makeJpeg(64, 64);
    RasterImage whole;
    ASSERT_TRUE(JpegCodec::read(view(file), whole));
    RasterImage cut;
    // Cutting at two thirds of the bytes must still give a picture of full height, with the
    // missing part filled in rather than the read failing.
    ASSERT_TRUE(JpegCodec::read(view(file.substr(0, file.size() * 2 / 3)), cut));
    ASSERT_EQ(cut.height(), 64);
    // Rows past the cut may hold anything, so this only checks that the picture is complete, with
    // no bound on how far it differs.
    EXPECT_LT(largestDifference(whole, cut), 256);
    // The top rows come from data that is there.
    EXPECT_EQ(std::memcmp(whole.row(0), cut.row(0), 64 * 3), 0);
    RasterImage fitted;
    // The fitted path must also accept a file cut in half.
    EXPECT_TRUE(JpegCodec::read(view(file.substr(0, file.size() / 2)), fitted, PictureSize { 10, 10 }));
}

TEST(JpegCodecTest, CorruptFilesFailCleanly)
{
    const std::string file = makeJpeg(32, 32);
    // FF C0 is the baseline start-of-frame marker. After it come a two-byte length, one precision
    // byte, then height at offsets 5-6 and width at 7-8.
    const auto sof = file.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    std::string zeroWidth = file;
    // Width becomes zero, which RasterImage::create refuses.
    zeroWidth[sof + 7] = 0, zeroWidth[sof + 8] = 0;
    std::string huge = file;
    // Height and width both become 0xFFDC (65500), above the 16384 side limit of RasterImage.
    huge[sof + 5] = '\xFF', huge[sof + 6] = '\xDC', huge[sof + 7] = '\xFF', huge[sof + 8] = '\xDC';
    std::string badTables = file;
    // Bytes 20 to 199 are overwritten with a fixed pattern, which lands on the tables that follow
    // the start of the file.
    for (std::size_t i = 20; i < 200 && i < badTables.size(); ++i)
        badTables[i] = static_cast<char>(i * 37);
    const std::string cases[]
        = { "", "\xFF\xD8", "\xFF\xD8\xFF\xD9", "not a jpeg", zeroWidth, huge, badTables, file.substr(0, sof + 4) };
    for (const std::string &bytes : cases) {
        RasterImage read;
        EXPECT_FALSE(JpegCodec::read(view(bytes), read)) << bytes.size();
        // A failed read must leave the destination null, not half filled.
        EXPECT_TRUE(read.isNull());
        EXPECT_FALSE(JpegCodec::read(view(bytes), read, PictureSize { 10, 10 }));
    }
}
