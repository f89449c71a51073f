/*
 * Tests GifCodec reading and writing. Pictures of depth 1, 4 and 8 must round-trip as 8-bit index
 * pictures, and interlaced frames must land in the right rows. Only the first frame of an
 * animation is read, and malformed streams are refused with the picture cleared. makeGif builds
 * files by hand from ByteWriter and LzwEncoder, so each test controls frame placement, row order,
 * interlacing and the trailer.
 */
#include "tool/formats/GifCodec.h"
#include "TestPictures.h"
#include "tool/formats/ByteWriter.h"
#include "tool/formats/LzwEncoder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tool;
using namespace tool::testing;

namespace {

// One image block for makeGif. image must be an 8-bit picture, since the first width bytes of each
// row are copied as indices.
struct FrameSpec {
    int left = 0, top = 0;
    const RasterImage *image = nullptr;
    bool interlaced = false;
    // Rows in the order the stream holds them.
    std::vector<int> rows;
};

// A GIF made piece by piece: a screen, a global table of 4 colours, the frames, the trailer.
std::string makeGif(int screenWidth, int screenHeight, const std::vector<FrameSpec> &frames, bool trailer = true)
{
    // Screen descriptor, the 12-byte global table, a comment extension, each frame, then the
    // trailer. The first frame's separator therefore sits at byte 13 + 12 + 7 = 32.
    ByteWriter out;
    out.text("GIF89a");
    out.u16(static_cast<unsigned>(screenWidth));
    out.u16(static_cast<unsigned>(screenHeight));
    // Entries are written red, green, blue as i × 60, 10, 20, so entry 2 is red 120, green 10,
    // blue 20.
    out.u8(0x81); // global table of 4 entries
    out.u16(0);
    for (int i = 0; i < 4; ++i) {
        out.u8(static_cast<unsigned>(i * 60));
        out.u8(10);
        out.u8(20);
    }
    // The final 0 ends the comment's sub-blocks; a reader must skip this extension to reach the
    // frames.
    const std::uint8_t comment[] = { 0x21, 0xFE, 3, 'a', 'b', 'c', 0 };
    out.bytes(comment, sizeof comment);
    for (const FrameSpec &frame : frames) {
        // Row n of ordered is the frame's row rows[n], so the encoded stream carries the rows in
        // FrameSpec order, which for interlaced frames is pass order.
        RasterImage ordered;
        ordered.create(frame.image->width(), frame.image->height(), 8);
        for (std::size_t n = 0; n < frame.rows.size(); ++n)
            std::memcpy(ordered.row(static_cast<int>(n)), frame.image->row(frame.rows[n]),
                        static_cast<std::size_t>(frame.image->width()));
        out.u8(0x2C);
        out.u16(static_cast<unsigned>(frame.left));
        out.u16(static_cast<unsigned>(frame.top));
        out.u16(static_cast<unsigned>(frame.image->width()));
        out.u16(static_cast<unsigned>(frame.image->height()));
        // 0x40 is the interlace flag; no local table is set, so the global one applies.
        out.u8(frame.interlaced ? 0x40 : 0);
        // Minimum code size 8, matching the 8 passed to LzwEncoder.
        out.u8(8);
        const std::string stream = LzwEncoder::encode(ordered, 8);
        // Splits the code stream into sub-blocks of at most 255 bytes, each led by its length. A
        // zero-length block then ends the frame.
        for (std::size_t at = 0; at < stream.size(); at += 255) {
            const std::size_t length = std::min<std::size_t>(255, stream.size() - at);
            out.u8(static_cast<unsigned>(length));
            out.bytes(stream.data() + at, length);
        }
        out.u8(0);
    }
    if (trailer)
        out.u8(0x3B);
    return out.take();
}

// Row order 0 … height − 1, as a non-interlaced frame holds them.
std::vector<int> topDown(int height)
{
    std::vector<int> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(y);
    return rows;
}

// Compares the first width bytes of each row, which hold the indices of an 8-bit picture.
bool sameIndices(const RasterImage &a, const RasterImage &b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), static_cast<std::size_t>(a.width())) != 0)
            return false;
    return true;
}

} // namespace

TEST(GifCodecTest, RoundTripsDepthsOneFourAndEight)
{
    for (int depth : { 1, 4, 8 }) {
        const RasterImage image = patterned(23, 11, depth);
        const auto bytes = GifCodec::write(image);
        ASSERT_TRUE(bytes) << depth;
        EXPECT_EQ(bytes->substr(0, 6), "GIF89a");
        EXPECT_EQ(bytes->back(), ';');
        RasterImage read;
        ASSERT_TRUE(GifCodec::read(view(*bytes), read)) << depth;
        RasterImage expected;
        ASSERT_TRUE(expected.copyFrom(image));
        // The reader's indices are compared with the source widened to depth 8.
        ASSERT_TRUE(expected.changeDepth(8));
        // The file's table has 2^depth entries; the rest of the 8-bit table is the grey ramp.
        EXPECT_TRUE(sameIndices(expected, read)) << depth;
        for (int i = 0; i < (1 << depth); ++i)
            EXPECT_EQ(read.colourTable()[static_cast<std::size_t>(i)],
                      image.colourTable()[static_cast<std::size_t>(i)]);
    }
    // Pictures without a colour table are refused by the writer.
    for (int depth : { 16, 24, 32 })
        EXPECT_FALSE(GifCodec::write(patterned(4, 4, depth))) << depth;
}

TEST(GifCodecTest, InterlacedFramesReadLikeTheirPlainTwins)
{
    for (int height : { 3, 8, 17 }) {
        const RasterImage image = patterned(5, height, 8);
        std::vector<int> passes;
        // Passes start at 0, 4, 2 and 1 with steps 8, 8, 4 and 2. For height 3 the stream holds
        // rows 0, 2, 1, and height 17 takes every pass past one group of 8.
        for (int start : { 0, 4, 2, 1 }) {
            const int step = start == 0 || start == 4 ? 8 : start == 2 ? 4 : 2;
            for (int y = start; y < height; y += step)
                passes.push_back(y);
        }
        RasterImage plain, interlaced;
        ASSERT_TRUE(GifCodec::read(view(makeGif(5, height, { { 0, 0, &image, false, topDown(height) } })), plain));
        ASSERT_TRUE(GifCodec::read(view(makeGif(5, height, { { 0, 0, &image, true, passes } })), interlaced)) << height;
        EXPECT_TRUE(sameIndices(image, plain));
        EXPECT_TRUE(sameIndices(image, interlaced)) << height;
        // ColourEntry is blue, green, red, zero, so the entry written as red 120, green 10, blue
        // 20 reads as 20, 10, 120, 0.
        EXPECT_EQ(plain.colourTable()[2], (ColourEntry { 20, 10, 120, 0 })) << "the global table";
    }
}

TEST(GifCodecTest, AnimationReadsItsFirstFrameAtItsOwnSize)
{
    const RasterImage first = patterned(4, 3, 8);
    const RasterImage second = patterned(10, 10, 8);
    RasterImage read;
    // The 4 × 3 frame at (6, 7) touches the 10 × 10 screen's right and bottom edges exactly. The
    // result must take the frame's size, not the screen's.
    ASSERT_TRUE(GifCodec::read(
        view(makeGif(10, 10, { { 6, 7, &first, false, topDown(3) }, { 0, 0, &second, false, topDown(10) } })), read));
    EXPECT_EQ(read.width(), 4);
    EXPECT_EQ(read.height(), 3);
    EXPECT_TRUE(sameIndices(first, read));
}

TEST(GifCodecTest, MalformedFilesFailCleanly)
{
    const RasterImage image = patterned(6, 4, 8);
    const std::string good = makeGif(6, 4, { { 0, 0, &image, false, topDown(4) } });
    std::string badByte = good;
    // Replaces the first image separator with a byte that starts no known block.
    badByte[13 + 12 + 7] = 0x55; // the image separator
    std::vector<FrameSpec> many(GifCodec::kMaxFrames + 1, { 0, 0, &image, false, topDown(4) });
    const RasterImage tall = patterned(6, 5, 8);
    // Cut the code stream: keep its first sub-block short of data, then the terminator and trailer.
    const std::size_t streamStart = 13 + 12 + 7 + 10 + 1;
    // The first sub-block is cut to two bytes of data, then the frame ends and the trailer
    // follows, so the code stream stops early.
    const std::string cutStream = good.substr(0, streamStart) + std::string("\x02", 1) + good.substr(streamStart + 1, 2)
        + std::string("\0;", 2);
    std::string badMinimum = good;
    badMinimum[streamStart - 1] = 12;
    // Left 1 plus width 6 passes the 6-wide screen by one column. The 65535 × 65535 screen with no
    // frame must fail on a file of a few dozen bytes.
    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        { "unknown block", badByte },
        { "no trailer", makeGif(6, 4, { { 0, 0, &image, false, topDown(4) } }, false) },
        { "no frame", makeGif(6, 4, {}) },
        { "frame outside the screen", makeGif(6, 4, { { 1, 0, &image, false, topDown(4) } }) },
        { "frame taller than the screen", makeGif(6, 4, { { 0, 0, &tall, false, topDown(5) } }) },
        { "too many frames", makeGif(6, 4, many) },
        { "stream ends early", cutStream },
        { "minimum code size 12", badMinimum },
        { "truncated global table", good.substr(0, 20) },
        { "screen only", good.substr(0, 13) },
        { "empty", "" },
        { "huge screen, tiny file", makeGif(65535, 65535, {}) },
    };
    for (const auto &c : cases) {
        RasterImage read;
        EXPECT_FALSE(GifCodec::read(view(c.bytes), read)) << c.name;
        EXPECT_TRUE(read.isNull()) << c.name;
    }
    RasterImage read;
    // kMaxFrames frames still read, while one more fails in the cases above.
    EXPECT_TRUE(GifCodec::read(
        view(makeGif(6, 4, std::vector<FrameSpec>(GifCodec::kMaxFrames, { 0, 0, &image, false, topDown(4) }))), read))
        << "2047 frames are still read";
}
