/*
 * Checks RasterImage's size and depth policy, its bottom-up row layout with rows padded to 4
 * bytes, and its grey colour tables. It also checks nearest-neighbour resampling through
 * NearestNeighbourMap, mirroring, flipping, rotating and depth changes. Helpers build pictures
 * whose byte values encode their position and read palette indices from 1- and 4-bit rows, so a
 * wrong pixel choice shows up as a wrong number. A cleared picture must refuse or ignore every
 * operation.
 */
#include "tool/raster/RasterImage.h"
#include "tool/raster/NearestNeighbourMap.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tool;

namespace {

// A picture whose every pixel value encodes its position, so a wrong pick shows.
RasterImage numbered(int width, int height, int depth)
{
    RasterImage image;
    EXPECT_TRUE(image.create(width, height, depth));
    // Only whole-byte depths are meaningful here; for 1 and 4 bits, bytes is 0 and the rows are
    // left untouched.
    const int bytes = depth / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < bytes; ++b)
                image.row(y)[x * bytes + b] = static_cast<std::uint8_t>(y * 16 + x + b * 100);
    return image;
}

// Returns the palette index at (x, y). 1-bit rows hold the leftmost pixel in bit 7 and 4-bit rows
// in the high nibble. Other depths return the first byte of the pixel.
int pixelIndex(const RasterImage &image, int x, int y)
{
    const std::uint8_t *row = image.row(y);
    switch (image.depth()) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4;
    default:
        return row[x * image.depth() / 8];
    }
}

} // namespace

TEST(RasterImageTest, CreateFollowsTheSizePolicy)
{
    struct Case {
        int width, height, depth;
        bool accepted;
    };
    // Accepted: sides of 1 to 16384 and depths 1, 4, 8, 16, 24 and 32. 16384x8192 passes while
    // 16384x16384 does not, so there is also a limit on the total pixel count.
    const Case cases[] = {
        { 350, 525, 24, true },
        { 1, 1, 1, true },
        { 16384, 8192, 8, true },
        { 3, 3, 16, true },
        { 3, 3, 32, true },
        { 3, 3, 4, true },
        { 0, 5, 24, false },
        { 5, 0, 24, false },
        { 5, -1, 24, false },
        { -5, 5, 24, false },
        { 16385, 1, 8, false },
        { 1, 16385, 8, false },
        { 16384, 16384, 8, false } /* 256 megapixels */,
        { 5, 5, 0, false },
        { 5, 5, 2, false },
        { 5, 5, 15, false },
        { 5, 5, 48, false },
        { 5, 5, 64, false },
    };
    for (const Case &c : cases) {
        RasterImage image;
        EXPECT_EQ(image.create(c.width, c.height, c.depth), c.accepted) << c.width << "x" << c.height << "x" << c.depth;
        EXPECT_EQ(image.isNull(), !c.accepted);
    }
}

TEST(RasterImageTest, StrideAndRowAddresses)
{
    const struct {
        int depth;
        std::size_t stride;
    } cases[] = { { 24, 1052 }, { 8, 352 }, { 1, 44 }, { 4, 176 }, { 16, 700 }, { 32, 1400 } };
    for (const auto &c : cases) {
        RasterImage image;
        ASSERT_TRUE(image.create(350, 7, c.depth));
        EXPECT_EQ(image.stride(), c.stride) << c.depth;
        EXPECT_EQ(image.imageSize(), 7 * c.stride);
        // Rows are stored bottom-up: row(0) is the last stride in the block and row(height-1) is
        // at pixels().
        EXPECT_EQ(image.row(0), image.pixels() + 6 * c.stride) << "the top row is the last in the block";
        EXPECT_EQ(image.row(6), image.pixels());
    }
}

TEST(RasterImageTest, GreyRampAndIsGrey)
{
    RasterImage image;
    ASSERT_TRUE(image.create(2, 2, 1));
    ASSERT_EQ(image.colourTable().size(), 2u);
    // Palette pictures start with a grey ramp. At 1 bit, entry 1 is white.
    EXPECT_EQ(image.colourTable()[1], (ColourEntry { 255, 255, 255, 0 }));
    ASSERT_TRUE(image.create(2, 2, 4));
    // The 4-bit ramp steps by 17 (255/15), so entry 1 is 17 and entry 15 is 255.
    EXPECT_EQ(image.colourTable()[1].red, 17);
    EXPECT_EQ(image.colourTable()[15].blue, 255);
    ASSERT_TRUE(image.create(2, 2, 8));
    EXPECT_EQ(image.colourTable()[200].green, 200);
    EXPECT_TRUE(image.isGrey());
    const ColourEntry red { 0, 0, 255, 0 };
    // Asking for 4 entries from index 255 of a 256-entry table sets only 1 and returns that count.
    // A non-grey entry then makes isGrey false.
    EXPECT_EQ(image.setColourTable(255, 4, &red), 1) << "clipped to the table";
    EXPECT_FALSE(image.isGrey());
    ASSERT_TRUE(image.create(2, 2, 24));
    EXPECT_TRUE(image.colourTable().empty());
    EXPECT_FALSE(image.isGrey());
    // 24-bit pictures have no table, so nothing is set.
    EXPECT_EQ(image.setColourTable(0, 1, &red), 0);
    image.clear();
    EXPECT_FALSE(image.isGrey());
}

TEST(RasterImageTest, NearestNeighbourPicksTheCentreOfEachTargetPixel)
{
    // Each target index i maps to the source pixel under the centre of target pixel i. These
    // results agree with floor((2i+1)·source / (2·target)); for example, build(3, 2) gives 1/4 → 0
    // and 9/4 → 2.
    EXPECT_EQ(NearestNeighbourMap::build(4, 2), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(NearestNeighbourMap::build(2, 6), (std::vector<int> { 0, 0, 0, 1, 1, 1 }));
    EXPECT_EQ(NearestNeighbourMap::build(5, 5), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(NearestNeighbourMap::build(3, 2), (std::vector<int> { 0, 2 }));
    // (2·699+1)·4000 / (2·700) = 3997.14, so sourceIndex gives 3997.
    EXPECT_EQ(NearestNeighbourMap::sourceIndex(699, 4000, 700), 3997);
}

TEST(RasterImageTest, ResampleToTheSameSizeKeepsEveryPixel)
{
    for (int depth : { 8, 16, 24, 32 }) {
        RasterImage image = numbered(7, 5, depth);
        RasterImage before;
        ASSERT_TRUE(before.copyFrom(image));
        // Resampling to the current size must leave every byte as it was, padding included.
        ASSERT_TRUE(image.resample(7, 5));
        ASSERT_EQ(image.imageSize(), before.imageSize());
        EXPECT_EQ(std::memcmp(image.pixels(), before.pixels(), image.imageSize()), 0) << depth;
    }
}

TEST(RasterImageTest, ResampleShrinksAndEnlargesByPickingPixels)
{
    RasterImage image = numbered(4, 4, 24);
    ASSERT_TRUE(image.resample(2, 8));
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 8);
    // The columns map 4→2 as {1, 3} = 2x+1, and the rows map 4→8 as y/2, which gives the expected
    // value (y/2)*16 + 2x+1.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(image.row(y)[x * 3], (y / 2) * 16 + (2 * x + 1)) << x << "," << y;

    RasterImage single;
    ASSERT_TRUE(single.create(1, 1, 24));
    single.row(0)[0] = 10, single.row(0)[1] = 20, single.row(0)[2] = 30;
    ASSERT_TRUE(single.resample(350, 525));
    for (int y : { 0, 262, 524 })
        for (int x : { 0, 175, 349 })
            EXPECT_EQ(single.row(y)[x * 3 + 2], 30);
    // A zero target is refused and the picture stays 350x525.
    EXPECT_FALSE(single.resample(0, 5));
    EXPECT_EQ(single.width(), 350) << "a zero target leaves the picture";
}

TEST(RasterImageTest, ResamplePackedIndicesKeepsTheTable)
{
    for (int depth : { 1, 4 }) {
        RasterImage image;
        ASSERT_TRUE(image.create(5, 2, depth));
        // Rows are built by OR-ing into the zero-filled rows that create provides.
        const int mask = (1 << depth) - 1;
        for (int x = 0; x < 5; ++x) {
            // Row 0: x, row 1: x + 1 (masked to the depth).
            for (int y = 0; y < 2; ++y) {
                const int value = (x + y) & mask;
                std::uint8_t *row = image.row(y);
                if (depth == 1)
                    row[x / 8] |= static_cast<std::uint8_t>(value << (7 - x % 8));
                else
                    row[x / 2] |= static_cast<std::uint8_t>(x % 2 ? value : value << 4);
            }
        }
        const ColourEntry custom { 1, 2, 3, 0 };
        image.setColourTable(0, 1, &custom);
        // 5x2 to 10x4 doubles both axes, so each source pixel becomes a 2x2 block: index (x/2 +
        // y/2) masked. Entry 0 of the table must survive the resample.
        ASSERT_TRUE(image.resample(10, 4));
        EXPECT_EQ(image.colourTable()[0], custom);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(pixelIndex(image, x, y), (x / 2 + y / 2) & mask) << depth << ":" << x << "," << y;
    }
}

TEST(RasterImageTest, ResampleTurnsBitFieldsIntoPlainLayout)
{
    RasterImage image;
    // 5-6-5 bit fields; one pure green pixel and one pure red one.
    ASSERT_TRUE(image.create(2, 1, 16, RasterImage::kBitFields, { 0xF800, 0x07E0, 0x001F }));
    // Pixels are little-endian: 0x07E0 is full green under the 5-6-5 masks and 0xF800 is full red.
    image.row(0)[0] = 0xE0, image.row(0)[1] = 0x07;
    image.row(0)[2] = 0x00, image.row(0)[3] = 0xF8;
    ASSERT_TRUE(image.resample(2, 1));
    EXPECT_EQ(image.compression(), RasterImage::kPlain);
    const int green = image.row(0)[0] | image.row(0)[1] << 8;
    const int red = image.row(0)[2] | image.row(0)[3] << 8;
    // After resampling, the plain 16-bit layout packs 5 bits per channel, so full green becomes
    // 0x03E0 and full red 0x7C00.
    EXPECT_EQ(green, 0x03E0);
    EXPECT_EQ(red, 0x7C00);
}

TEST(RasterImageTest, MirrorFlipAndRotate)
{
    RasterImage image = numbered(3, 2, 24);
    image.mirror();
    // Mirroring 3 pixels puts old x=2 first, and old x=0 (value 16 on row 1) at byte 6. The flip
    // then brings row 1 to the top, so its first pixel is 16+2 = 18.
    EXPECT_EQ(image.row(0)[0], 2);
    EXPECT_EQ(image.row(1)[6], 16);
    image.flip();
    EXPECT_EQ(image.row(0)[0], 18);

    RasterImage packed;
    ASSERT_TRUE(packed.create(3, 1, 4));
    packed.row(0)[0] = 0x12;
    packed.mirror();
    // 4-bit pictures are left as they are by mirror and are refused by rotateClockwise.
    EXPECT_EQ(packed.row(0)[0], 0x12) << "mirror leaves 4-bit pictures";
    packed.flip();
    EXPECT_EQ(packed.row(0)[0], 0x12) << "one row flips onto itself";
    EXPECT_FALSE(packed.rotateClockwise());

    RasterImage turned = numbered(3, 2, 8);
    ASSERT_TRUE(turned.rotateClockwise());
    ASSERT_EQ(turned.width(), 2);
    // The 3x2 picture turned clockwise is 2 wide and 3 high.
    ASSERT_EQ(turned.height(), 3);
    // New (i, j) = old (1 − j, i).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(turned.row(i)[j], (1 - j) * 16 + i);
    // Turning anticlockwise must restore the exact original bytes, so both turns must agree on
    // which corner goes where.
    ASSERT_TRUE(turned.rotateAnticlockwise());
    RasterImage original = numbered(3, 2, 8);
    EXPECT_EQ(std::memcmp(turned.pixels(), original.pixels(), original.imageSize()), 0) << "the two turns undo";
}

TEST(RasterImageTest, ChangeDepth)
{
    RasterImage image;
    ASSERT_TRUE(image.create(3, 1, 4));
    // The nibbles are 1, F, 2 and 0, so the 3 pixels widen to indices 1, 15, 2. The 4-bit grey
    // table is kept in the first 16 entries.
    image.row(0)[0] = 0x1F;
    image.row(0)[1] = 0x20;
    ASSERT_TRUE(image.changeDepth(8));
    EXPECT_EQ(image.depth(), 8);
    EXPECT_EQ(image.row(0)[0], 1);
    EXPECT_EQ(image.row(0)[1], 15);
    EXPECT_EQ(image.row(0)[2], 2);
    EXPECT_EQ(image.colourTable()[15].red, 255);
    EXPECT_EQ(image.colourTable()[16].red, 0) << "new entries are black";
    ASSERT_TRUE(image.changeDepth(24));
    EXPECT_EQ(image.row(0)[3 * 1], 255);
    // Widening to 24 bits looks each index up in the table: index 15 gives 255 and index 2 gives
    // 34 (2×17).
    EXPECT_EQ(image.row(0)[3 * 2 + 1], 34);
    // Narrowing from 24 to 4 bits is refused and the depth stays 24.
    EXPECT_FALSE(image.changeDepth(4));
    EXPECT_EQ(image.depth(), 24);
}

TEST(RasterImageTest, ClearedPictureDoesNothing)
{
    RasterImage image;
    // Every operation on a null picture is refused, or does nothing for flip and mirror, instead
    // of touching pixels.
    EXPECT_FALSE(image.resample(3, 3));
    EXPECT_FALSE(image.rotateClockwise());
    EXPECT_FALSE(image.changeDepth(24));
    image.flip();
    image.mirror();
    RasterImage other;
    EXPECT_FALSE(other.copyFrom(image));
    EXPECT_TRUE(other.isNull());
    ASSERT_TRUE(image.create(2, 2, 8));
    // Copying a picture onto itself is refused.
    EXPECT_FALSE(image.copyFrom(image));
    image.clear();
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.pixels(), nullptr);
}
