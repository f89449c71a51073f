/*
 * Checks the BMP codec against the layout RasterImage describes. Pictures of each depth must
 * survive a write and a read, and written files must have the expected header fields and byte
 * counts. A top-down file must read like its bottom-up twin, and malformed or truncated files must
 * be refused with the picture left cleared. The helpers patch little-endian header fields in
 * place, so each case starts from a file the writer made.
 */
#include "tool/formats/BmpCodec.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tool;
using namespace tool::testing;

namespace {

// Writes value least significant byte first at offset; the string must already reach offset + 3.
void put32(std::string &bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void put16(std::string &bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// Reads four bytes as a little-endian value by walking from the highest byte down, so the bytes 36
// 00 00 00 give 54.
std::uint32_t get32(const std::string &bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

TEST(BmpCodecTest, RoundTripsEveryDepth)
{
    for (int depth : { 1, 4, 8, 16, 24, 32 }) {
        const RasterImage image = patterned(13, 5, depth);
        const auto bytes = BmpCodec::write(image);
        ASSERT_TRUE(bytes);
        RasterImage read;
        ASSERT_TRUE(BmpCodec::read(view(*bytes), read)) << depth;
        EXPECT_TRUE(samePixels(image, read)) << depth;
    }
    // A 5-6-5 bit-field picture must come back still marked as bit fields with the same masks.
    // Setting the low byte of the top row's first pixel to 0x1F fills only the blue mask, so the
    // comparison sees a non-zero pixel.
    RasterImage fields;
    ASSERT_TRUE(fields.create(3, 2, 16, RasterImage::kBitFields, { 0xF800, 0x07E0, 0x001F }));
    fields.row(0)[0] = 0x1F;
    const auto bytes = BmpCodec::write(fields);
    ASSERT_TRUE(bytes);
    RasterImage read;
    ASSERT_TRUE(BmpCodec::read(view(*bytes), read));
    EXPECT_EQ(read.compression(), RasterImage::kBitFields);
    EXPECT_EQ(read.masks(), fields.masks());
    EXPECT_TRUE(samePixels(fields, read));
}

TEST(BmpCodecTest, FileLayout)
{
    const struct {
        int depth;
        std::size_t tableBytes;
    } cases[] = { { 24, 16 }, { 4, 64 }, { 8, 1024 }, { 1, 8 }, { 32, 16 } };
    for (const auto &c : cases) {
        const RasterImage image = patterned(10, 3, c.depth);
        const auto bytes = BmpCodec::write(image);
        ASSERT_TRUE(bytes);
        // 54 is the 14-byte file header plus the 40-byte info header. At width 10 and depth 24 a
        // row is 30 bytes padded to a stride of 32, so the file is 54 + 16 + 96 = 166 bytes.
        EXPECT_EQ(bytes->size(), 54 + c.tableBytes + 3 * image.stride()) << c.depth;
        EXPECT_EQ(bytes->substr(0, 2), "BM");
        EXPECT_EQ(get32(*bytes, 2), bytes->size());
        EXPECT_EQ(get32(*bytes, 10), 54 + c.tableBytes);
        EXPECT_EQ(get32(*bytes, 14), 40u);
        EXPECT_EQ(get32(*bytes, 22), 3u) << "positive height: bottom-up";
        if (c.depth == 24) {
            EXPECT_EQ(bytes->substr(54, 16), std::string(16, '\0'));
        }
        // The pixel block is written verbatim, bottom row first, straight after the table.
        EXPECT_EQ(std::memcmp(bytes->data() + 54 + c.tableBytes, image.pixels(), image.imageSize()), 0);
    }
}

TEST(BmpCodecTest, TopDownFileReadsAsItsBottomUpTwin)
{
    const RasterImage image = patterned(7, 4, 24);
    auto bytes = *BmpCodec::write(image);
    std::string topDown = bytes;
    // 70 is the 54 header bytes plus the 16 zero bytes a depth-24 file carries. With height −4 the
    // rows are rewritten top row first.
    put32(topDown, 22, static_cast<std::uint32_t>(-4));
    for (int y = 0; y < 4; ++y)
        std::memcpy(topDown.data() + 70 + static_cast<std::size_t>(y) * image.stride(), image.row(y), image.stride());
    RasterImage read;
    ASSERT_TRUE(BmpCodec::read(view(topDown), read));
    EXPECT_TRUE(samePixels(image, read));
}

TEST(BmpCodecTest, MalformedFilesFailCleanly)
{
    const RasterImage image = patterned(8, 8, 8);
    const std::string good = *BmpCodec::write(image);
    const std::string good24 = *BmpCodec::write(patterned(8, 8, 24));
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
    // Each case patches one header field of a writer-made file (10 pixel offset, 14 header size,
    // 18 width, 22 height, 28 depth, 30 compression). The read must then fail without leaving
    // pixels behind.
    with("pixel offset past the end", good, [](std::string &b) { put32(b, 10, 0x7FFFFFF0); });
    with("pixel offset inside the headers", good, [](std::string &b) { put32(b, 10, 20); });
    with("pixels cut short", good, [](std::string &b) { b.resize(b.size() - 1); });
    // Cutting the 8-bit file at 60 bytes leaves only 6 of its 1024 table bytes.
    with("colour table beyond the file", good, [](std::string &b) { b.resize(60); });
    // Compression 3 on the 24-bit file calls for masks after the 54-byte header, which 60 bytes
    // cannot hold.
    with("masks beyond the file", good24, [](std::string &b) {
        put32(b, 30, 3);
        b.resize(60);
    });
    with("run-length 8", good, [](std::string &b) { put32(b, 30, 1); });
    with("run-length 4", good, [](std::string &b) { put32(b, 30, 2); });
    with("embedded JPEG", good, [](std::string &b) { put32(b, 30, 4); });
    with("bit fields at depth 8", good, [](std::string &b) { put32(b, 30, 3); });
    // 0x80000000 is the most negative 32-bit height, which has no positive counterpart to flip to.
    with("height -2^31", good, [](std::string &b) { put32(b, 22, 0x80000000u); });
    with("height 0", good, [](std::string &b) { put32(b, 22, 0); });
    with("width 0", good, [](std::string &b) { put32(b, 18, 0); });
    with("negative width", good, [](std::string &b) { put32(b, 18, static_cast<std::uint32_t>(-8)); });
    with("header size 12", good, [](std::string &b) { put32(b, 14, 12); });
    with("header size 64", good, [](std::string &b) { put32(b, 14, 64); });
    for (int depth : { 0, 2, 15, 48, 64 })
        with("unsupported depth", good, [depth](std::string &b) { put16(b, 28, static_cast<std::uint16_t>(depth)); });
    // 16384 × 16384 at depth 8 asks for 256 MiB of pixels from a file of about a kilobyte.
    with("huge size in a tiny file", good, [](std::string &b) {
        put32(b, 18, 16384);
        put32(b, 22, 16384);
    });
    // At depth 24 a width of 2^30 gives a stride of 3 × 2^30 bytes, and four rows of that exceed
    // 2^32.
    with("stride × height overflows 32 bits", good24, [](std::string &b) {
        put32(b, 18, 0x40000000);
        put32(b, 22, 4);
    });
    cases.push_back({ "empty", "" });
    cases.push_back({ "headers only", good.substr(0, 30) });
    for (const Case &c : cases) {
        RasterImage read;
        EXPECT_FALSE(BmpCodec::read(view(c.bytes), read)) << c.name;
        EXPECT_TRUE(read.isNull()) << c.name;
    }
}

TEST(BmpCodecTest, ShortColourTableTakesColoursUsed)
{
    std::string bytes = *BmpCodec::write(patterned(4, 1, 8));
    // Two colours used: the table ends after two entries and the pixels follow at once.
    const std::string pixels = bytes.substr(54 + 1024);
    // Keeps the headers and the first two 4-byte entries, then appends the pixels so they start at
    // 62. The patched offset at 10 and colours-used field at 46 then declare that layout.
    bytes.resize(54 + 8);
    bytes += pixels;
    put32(bytes, 10, 54 + 8);
    put32(bytes, 46, 2);
    RasterImage read;
    ASSERT_TRUE(BmpCodec::read(view(bytes), read));
    // Byte 58 is the first byte, blue, of entry 1.
    EXPECT_EQ(read.colourTable()[1].blue, static_cast<std::uint8_t>(bytes[58]));
    // For depth 8 the grey ramp steps by 255 div 255 = 1, so entry 2 holds 2, 2, 2.
    EXPECT_EQ(read.colourTable()[2], (ColourEntry { 2, 2, 2, 0 })) << "the rest keeps the grey ramp";
}
