/*
 * Tests the TGA codec on four points: pictures survive a write and read, the writer's header and
 * run-length packets have exact bytes, layouts from other writers read correctly, and broken files
 * are refused with the target left null. makeTga builds files byte by byte, so the reader meets
 * layouts the writer never makes. packetsOf cuts away everything the writer puts before the pixel
 * packets.
 */
#include "tool/formats/TgaCodec.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tool;
using namespace tool::testing;

namespace {

// An 18-byte header followed by what is given.
std::string makeTga(int type, int depth, int width, int height, std::uint8_t descriptor, const std::string &rest,
                    int mapType = 0, int mapFirst = 0, int mapLength = 0, int mapBits = 0)
{
    // Header fields stay zero unless set, so the identification length in byte 0 is 0. Only the
    // low byte of mapFirst is stored, so it must stay below 256. Width, height and mapLength are
    // little-endian 16-bit values.
    std::string bytes(18, '\0');
    bytes[1] = static_cast<char>(mapType);
    bytes[2] = static_cast<char>(type);
    bytes[3] = static_cast<char>(mapFirst & 0xFF);
    bytes[5] = static_cast<char>(mapLength & 0xFF);
    bytes[6] = static_cast<char>(mapLength >> 8);
    bytes[7] = static_cast<char>(mapBits);
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = static_cast<char>(depth);
    bytes[17] = static_cast<char>(descriptor);
    return bytes + rest;
}

std::string packetsOf(const RasterImage &image)
{
    const auto bytes = TgaCodec::write(image);
    // Skips the 18-byte header, the 14 bytes after it and, for 8-bit pictures, 768 more bytes. A
    // refused write gives an empty string.
    const std::size_t start = 18 + 14 + (image.depth() == 8 ? 768 : 0);
    return bytes ? bytes->substr(start) : std::string();
}

} // namespace

TEST(TgaCodecTest, RoundTripsEveryDepth)
{
    for (int depth : { 8, 16, 24, 32 }) {
        const RasterImage image = patterned(150, 5, depth);
        const auto bytes = TgaCodec::write(image);
        ASSERT_TRUE(bytes);
        RasterImage read;
        ASSERT_TRUE(TgaCodec::read(view(*bytes), read)) << depth;
        EXPECT_TRUE(samePixels(image, read)) << depth;
    }
    // 1- and 4-bit pictures come back as 8-bit, so each is compared with a copy widened to 8 bits.
    for (int depth : { 1, 4 }) {
        const RasterImage image = patterned(9, 3, depth);
        RasterImage read;
        ASSERT_TRUE(TgaCodec::read(view(*TgaCodec::write(image)), read));
        RasterImage widened;
        ASSERT_TRUE(widened.copyFrom(image));
        ASSERT_TRUE(widened.changeDepth(8));
        EXPECT_TRUE(samePixels(widened, read)) << depth;
    }
}

TEST(TgaCodecTest, HeaderAndPackets)
{
    const auto mapped = TgaCodec::write(patterned(3, 2, 8));
    EXPECT_EQ(mapped->substr(0, 8), std::string("\x0E\x01\x09\0\0\0\x01\x18", 8));
    EXPECT_EQ(mapped->substr(17, 15),
              "\x20"
              "foolish -- TGA");
    const auto colour = TgaCodec::write(patterned(3, 2, 24));
    EXPECT_EQ(colour->substr(0, 8), std::string("\x0E\0\x0A\0\0\0\x01\x18", 8));

    RasterImage row;
    ASSERT_TRUE(row.create(200, 1, 8));
    // A run header carries the count minus one under the top bit: 0xFF is 128 pixels and 0xC7 is
    // 72. Each header is followed by one pixel value.
    EXPECT_EQ(packetsOf(row), std::string("\xFF\0\xC7\0", 4)) << "runs of 128 and 72";

    ASSERT_TRUE(row.create(130, 1, 8));
    for (int x = 0; x < 130; ++x)
        row.row(0)[x] = static_cast<std::uint8_t>(x % 2);
    const std::string alternating = packetsOf(row);
    // Alternating 0 and 1 has no runs. It becomes a raw packet of 128 (header 0x7F) with its 128
    // bytes, then a raw packet of 2 (header 0x01) with 2 bytes.
    ASSERT_EQ(alternating.size(), 1 + 128 + 1 + 2u);
    EXPECT_EQ(alternating[0], '\x7F');
    EXPECT_EQ(alternating[129], '\x01');

    ASSERT_TRUE(row.create(4, 1, 24));
    std::memset(row.row(0) + 3, 9, 9); // A, B, B, B
    // Pixel A is zero and each B is 9 9 9. The writer sends a raw packet of two, A and the first
    // B, then a run of the last two B under header 0x81.
    EXPECT_EQ(packetsOf(row), std::string("\x01\0\0\0\x09\x09\x09\x81\x09\x09\x09", 11));
}

TEST(TgaCodecTest, FilesFromOtherWriters)
{
    // Bottom row first, right to left, and a run packet that crosses from one row to the next.
    const std::string pixels("\x01"
                             "\x01\x02"
                             "\x83\x07",
                             5);
    RasterImage read;
    // Type 11 is run-length grey. Descriptor 0x10 marks right-to-left order, and without 0x20 the
    // bottom row comes first. Raw packet 0x01 gives 1 2, and run 0x83 gives four 7s.
    ASSERT_TRUE(TgaCodec::read(view(makeTga(11, 8, 3, 2, 0x10, pixels)), read));
    // Stored (bottom row, then top row): 1 2 7 | 7 7 7, each row mirrored.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(read.row(0)), 3), "\x07\x07\x07");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(read.row(1)), 3), "\x07\x02\x01");
    EXPECT_TRUE(read.isGrey());

    // A colour map of 32-bit entries starting at entry 10.
    const std::string map("\x01\x02\x03\xFF"
                          "\x04\x05\x06\xFF",
                          8);
    // Colour-mapped, top row first (0x20), with two 32-bit entries numbered 10 and 11. Indices
    // keep their file values, and the fourth byte of an entry is not kept.
    ASSERT_TRUE(TgaCodec::read(view(makeTga(1, 8, 2, 1, 0x20, map + "\x0B\x0A", 1, 10, 2, 32)), read));
    EXPECT_EQ(read.colourTable()[11], (ColourEntry { 4, 5, 6, 0 }));
    EXPECT_EQ(read.row(0)[0], 11);
}

TEST(TgaCodecTest, MalformedFilesFailCleanly)
{
    // Twelve bytes: four entries of 24 bits, used by the colour map cases.
    const std::string map(3 * 4, '\x10');
    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        // Depths below a whole byte once divided by zero while sizing the data.
        { "depth 1", makeTga(2, 1, 1, 1, 0, "\0") },
        { "depth 4", makeTga(2, 4, 1, 1, 0, "\0") },
        { "depth 15", makeTga(2, 15, 1, 1, 0, "\0\0") },
        { "depth 48", makeTga(2, 48, 1, 1, 0, std::string(6, '\0')) },
        { "image type 0", makeTga(0, 8, 1, 1, 0, "\0") },
        { "image type 7", makeTga(7, 8, 1, 1, 0, "\0") },
        { "colour map type 2", makeTga(2, 8, 1, 1, 0, "\0", 2) },
        { "colour map of 16-bit entries", makeTga(1, 8, 1, 1, 0, "\0\0\0", 1, 0, 1, 16) },
        { "colour-mapped without a map", makeTga(1, 8, 1, 1, 0, "\0") },
        { "index beyond the map", makeTga(1, 8, 2, 1, 0, map + "\x01\x04", 1, 0, 4, 24) },
        { "index before the first entry", makeTga(1, 8, 1, 1, 0, map + "\x01", 1, 2, 4, 24) },
        { "colour map cut short", makeTga(1, 8, 1, 1, 0, map.substr(0, 5), 1, 0, 4, 24) },
        { "run packet past the last pixel", makeTga(10, 24, 2, 1, 0, "\x82\x01\x02\x03") },
        { "raw packet past the last pixel", makeTga(10, 24, 2, 1, 0, std::string("\x02", 1) + std::string(9, 'x')) },
        { "packets end early", makeTga(10, 24, 4, 1, 0, "\x81\x01\x02\x03") },
        { "plain data cut short", makeTga(2, 24, 4, 1, 0, std::string(11, 'x')) },
        { "width 0", makeTga(2, 24, 0, 1, 0, "") },
        { "huge size in a tiny file", makeTga(10, 32, 65535, 65535, 0, "\xFF\0\0\0\0") },
        { "large size in a tiny file", makeTga(10, 32, 8000, 8000, 0, "\xFF\0\0\0\0") },
        { "identification past the end", makeTga(2, 8, 1, 1, 0, "").replace(0, 1, "\xFF") },
        { "header cut short", std::string(10, '\0') },
    };
    // Every case must fail and also leave the target null, so no partial picture is handed back.
    for (const auto &c : cases) {
        RasterImage read;
        EXPECT_FALSE(TgaCodec::read(view(c.bytes), read)) << c.name;
        EXPECT_TRUE(read.isNull()) << c.name;
    }
}
