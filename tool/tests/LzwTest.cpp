/*
 * Checks the GIF-style LZW decoder against hand-packed code streams and against LzwEncoder output.
 * Streams are built by pack, which writes codes least-significant bit first at caller-chosen
 * widths. The decoder fills a caller-sized byte buffer and reports written and a status: Full when
 * the buffer fills, EndCode, OutOfData or BadCode. The tests cover the code that refers to the
 * entry being defined, table clears, growth up to 12-bit codes, and damaged streams.
 */
#include "TestPictures.h"
#include "tool/formats/LzwDecoder.h"
#include "tool/formats/LzwEncoder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tool;
using namespace tool::testing;

namespace {

// Packs codes of the given widths least-significant bit first.
std::string pack(const std::vector<std::pair<int, int>> &codes)
{
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (const auto &[code, width] : codes) {
        // Each code is placed above the bits still pending. A 12-bit code plus up to 7 leftover
        // bits fits in 32 bits.
        bits |= static_cast<std::uint32_t>(code) << count;
        count += width;
        while (count >= 8) {
            bytes.push_back(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    // A trailing partial byte is padded with zero high bits, so a reader taking a wider code at
    // the end still sees the same value.
    if (count > 0)
        bytes.push_back(static_cast<char>(bits & 0xFF));
    return bytes;
}

LzwDecoder::Result decode(const std::string &stream, int minimumCodeSize, std::vector<std::uint8_t> &out)
{
    return LzwDecoder::decode(view(stream), minimumCodeSize, out);
}

} // namespace

TEST(LzwTest, CodeThatRefersToTheEntryBeingDefined)
{
    // Minimum code size 2: clear 4, end 5, first free 6. Code 6 arrives before it is defined: it
    // is the previous string (1) plus its own first byte.
    const std::string stream = pack({ { 4, 3 }, { 1, 3 }, { 6, 3 }, { 6, 3 }, { 5, 3 } });
    // The buffer is prefilled with 9 so that any byte written beyond the decoded five would show.
    std::vector<std::uint8_t> out(10, 9);
    const auto result = decode(stream, 2, out);
    EXPECT_EQ(result.status, LzwDecoder::Status::EndCode);
    // Trace: 1 gives "1"; code 6 is "1"+"1", giving "11" (3 bytes so far); code 6 again gives
    // "11", for 5 ones in all.
    ASSERT_EQ(result.written, 5u);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 5), (std::vector<std::uint8_t> { 1, 1, 1, 1, 1 }));
}

TEST(LzwTest, EncoderAndDecoderAgreeThroughWidthTwelveAndClears)
{
    // Noise at depth 8 fills the 4096-code table several times; depth 1 and 4 use small literals.
    for (int depth : { 1, 4, 8 }) {
        const RasterImage image = patterned(211, 97, depth);
        // GIF needs a minimum code size of at least 2, so 1-bit pictures use 2.
        const int minimumCodeSize = depth == 1 ? 2 : depth;
        const std::string stream = LzwEncoder::encode(image, minimumCodeSize);
        // One output byte per pixel, rows top to bottom, so the buffer is exactly 211 × 97 and the
        // encoder's data ends with Full.
        std::vector<std::uint8_t> out(211 * 97);
        const auto result = decode(stream, minimumCodeSize, out);
        EXPECT_EQ(result.status, LzwDecoder::Status::Full) << depth;
        bool same = true;
        for (int y = 0; y < 97 && same; ++y)
            for (int x = 0; x < 211 && same; ++x) {
                const std::uint8_t *row = image.row(y);
                // Packed pictures hold the leftmost pixel in the high bits: the high nibble at
                // depth 4, bit 7 at depth 1.
                const int expected = depth == 8 ? row[x]
                    : depth == 4                ? (x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4)
                                                : (row[x / 8] >> (7 - x % 8)) & 1;
                same = out[static_cast<std::size_t>(y * 211 + x)] == expected;
            }
        EXPECT_TRUE(same) << depth;
    }
}

TEST(LzwTest, ClearResetsTheTable)
{
    // Trace: clear, 2 outputs 2; the second clear empties the table; 3 and 1 output 3 and 1. The
    // 3-byte buffer is then full, so the status is Full before the end code is read.
    std::vector<std::uint8_t> small(3);
    EXPECT_EQ(decode(pack({ { 4, 3 }, { 2, 3 }, { 4, 3 }, { 3, 3 }, { 1, 3 }, { 5, 3 } }), 2, small).status,
              LzwDecoder::Status::Full);
    EXPECT_EQ(small, (std::vector<std::uint8_t> { 2, 3, 1 }));
}

TEST(LzwTest, DamagedStreamsStopWithAStatus)
{
    std::vector<std::uint8_t> out(16);
    // With minimum code size 2, the clear code is 4, the end code 5 and the first free code 6.
    // Code 7 is beyond the next free code, and 6 is not defined directly after a clear or without
    // one.
    const struct {
        const char *name;
        std::string stream;
        int minimumCodeSize;
        LzwDecoder::Status status;
    } cases[] = {
        { "code beyond the next free code", pack({ { 4, 3 }, { 1, 3 }, { 7, 3 } }), 2, LzwDecoder::Status::BadCode },
        { "string code right after a clear", pack({ { 4, 3 }, { 6, 3 } }), 2, LzwDecoder::Status::BadCode },
        { "string code with no clear", pack({ { 6, 3 } }), 2, LzwDecoder::Status::BadCode },
        { "minimum code size 12", pack({ { 4, 3 } }), 12, LzwDecoder::Status::BadCode },
        { "stream ends early", pack({ { 4, 3 }, { 1, 3 }, { 2, 3 } }), 2, LzwDecoder::Status::OutOfData },
        { "end code first", pack({ { 4, 3 }, { 5, 3 } }), 2, LzwDecoder::Status::EndCode },
        { "empty", "", 2, LzwDecoder::Status::OutOfData },
        { "only clears", pack(std::vector<std::pair<int, int>>(100, { 4, 3 })), 2, LzwDecoder::Status::OutOfData },
    };
    for (const auto &c : cases)
        EXPECT_EQ(decode(c.stream, c.minimumCodeSize, out).status, c.status) << c.name;

    // More data than pixels: the surplus is dropped and the output is full.
    std::vector<std::uint8_t> two(2);
    // The codes would decode to five ones, but only two fit, and the result is Full, not an error.
    const auto result = decode(pack({ { 4, 3 }, { 1, 3 }, { 6, 3 }, { 6, 3 } }), 2, two);
    EXPECT_EQ(result.status, LzwDecoder::Status::Full);
    EXPECT_EQ(result.written, 2u);
}
