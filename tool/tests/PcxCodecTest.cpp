/*
 * Checks the PCX codec by round trips at 1, 4, 8 and 24 bits, by exact run-length bytes after the
 * 128-byte header, and by editing header fields and data of good files to make malformed ones.
 * put16 writes little-endian 16-bit header fields. Every failed read must leave the picture null.
 */
#include "tool/formats/PcxCodec.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

using namespace tool;
using namespace tool::testing;

namespace {

// Writes a little-endian 16-bit value at offset and offset+1. The caller must make sure both bytes
// exist.
void put16(std::string &bytes, std::size_t offset, unsigned value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

} // namespace

TEST(PcxCodecTest, RoundTripsOneFourEightAndTwentyFourBits)
{
    for (int depth : { 1, 4, 8, 24 }) {
        // Width 17 gives rows that are not a whole number of bytes at 1 and 4 bits; 64 gives whole
        // rows.
        for (int width : { 17, 64 }) {
            const RasterImage image = patterned(width, 9, depth);
            const auto bytes = PcxCodec::write(image);
            ASSERT_TRUE(bytes) << depth;
            RasterImage read;
            ASSERT_TRUE(PcxCodec::read(view(*bytes), read)) << depth;
            EXPECT_TRUE(samePixels(image, read)) << depth << " bits, width " << width;
        }
    }
    // 16- and 32-bit pictures have no PCX form here and are refused.
    EXPECT_FALSE(PcxCodec::write(patterned(4, 4, 16)));
    EXPECT_FALSE(PcxCodec::write(patterned(4, 4, 32)));
}

TEST(PcxCodecTest, RunLengthPackets)
{
    // One 8-bit row of 100 equal bytes: runs of 63 and 37.
    RasterImage image;
    ASSERT_TRUE(image.create(100, 1, 8));
    std::fill(image.row(0), image.row(0) + 100, 7);
    auto bytes = PcxCodec::write(image);
    ASSERT_TRUE(bytes);
    // A count byte is 0xC0 plus the run length, up to 63. 100 = 63 (FF) + 37 (E5), each followed
    // by the value 07. Then comes 0C, which opens the 768-byte palette.
    EXPECT_EQ(bytes->substr(128, 5), "\xFF\x07\xE5\x07\x0C");
    // Header 128, two runs of two bytes, one palette marker and 768 palette bytes.
    EXPECT_EQ(bytes->size(), 128 + 4 + 1 + 768u);
    // The header starts with bytes 0A, 05, 01 and the bit depth 08. The other cases edit byte 0
    // and byte 2 to make files that are not PCX or not run-length.
    EXPECT_EQ(bytes->substr(0, 4), std::string("\x0A\x05\x01\x08", 4));

    // A single byte of 192 or more is written as a run of one; smaller bytes as themselves.
    ASSERT_TRUE(image.create(2, 1, 8));
    image.row(0)[0] = 0xC5;
    image.row(0)[1] = 0x11;
    bytes = PcxCodec::write(image);
    // 0xC5 would read as a count byte, so it is written as a run of one (C1); 0x11 is below 0xC0
    // and stands alone.
    EXPECT_EQ(bytes->substr(128, 3), "\xC1\xC5\x11");
}

TEST(PcxCodecTest, MalformedFilesFailCleanly)
{
    const std::string good = *PcxCodec::write(patterned(16, 8, 8));
    const std::string good24 = *PcxCodec::write(patterned(16, 8, 24));
    struct Case {
        const char *name;
        std::string bytes;
    };
    std::vector<Case> cases;
    auto with = [&](const char *name, const std::string &base, auto change) {
        std::string bytes = base;
        change(bytes);
        cases.push_back({ name, bytes });
    };
    with("not PCX", good, [](std::string &b) { b[0] = 11; });
    with("not run-length", good, [](std::string &b) { b[2] = 0; });
    // Offsets 4, 6, 8 and 10 hold xmin, ymin, xmax and ymax. A 16x8 picture has xmax 15 and ymax
    // 7, so xmin 20 and ymin 9 both exceed their maximum.
    with("xmax below xmin", good, [](std::string &b) { put16(b, 4, 20); });
    with("ymax below ymin", good, [](std::string &b) { put16(b, 6, 9); });
    with("2 bits", good, [](std::string &b) { b[3] = 2; });
    // Offset 65 is the plane count and 66 the bytes per line. An 8-bit 16-wide picture needs 16
    // bytes per line, so 15 is too small.
    with("8 bits in 2 planes", good, [](std::string &b) { b[65] = 2; });
    with("4 bits in 3 planes", good24, [](std::string &b) { b[3] = 4; });
    with("bytes per line too small", good, [](std::string &b) { put16(b, 66, 15); });
    with("run past the raster", good, [](std::string &b) {
        // Drops the palette and the last two raster bytes, then adds a run of 63 ones that
        // overruns the raster. The 0C filler keeps the file long enough that a palette could still
        // follow.
        b.resize(b.size() - 769 - 2);
        b += "\xFF\x01";
        b += std::string(769, '\x0C');
    });
    with("data ends early", good, [](std::string &b) { b.resize(200); });
    with("palette missing", good, [](std::string &b) { b.resize(b.size() - 769); });
    with("palette cut short", good, [](std::string &b) { b.resize(b.size() - 10); });
    // Claims a 16384x16384 picture while the file holds only the data for 16x8.
    with("huge size in a tiny file", good, [](std::string &b) {
        put16(b, 8, 16383);
        put16(b, 10, 16383);
        put16(b, 66, 16384);
    });
    // The last three cases have no data, or not even a full 128-byte header.
    cases.push_back({ "header only", good.substr(0, 128) });
    cases.push_back({ "short header", good.substr(0, 60) });
    cases.push_back({ "empty", "" });
    for (const Case &c : cases) {
        RasterImage read;
        EXPECT_FALSE(PcxCodec::read(view(c.bytes), read)) << c.name;
        EXPECT_TRUE(read.isNull()) << c.name;
    }
}
