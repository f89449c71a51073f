/*
 * Reads and writes TGA. Reading parses and checks the 18-byte header and skips the ID field. It
 * then bounds the pixel count by the file size before allocating, and reads any colour map, which
 * lies before the pixel data. Plain or packet-coded pixels are decoded into one flat buffer in
 * file order, then copied into rows, bottom-first unless the descriptor says top-first, and
 * mirrored for right-to-left files. Writing widens 1- and 4-bit pictures to 8 bits. It then emits
 * a header, the identification text, a 256-entry map for 8-bit pictures and run-length rows, each
 * row coded on its own.
 */
#include "tool/formats/TgaCodec.h"

#include "tool/formats/ByteWriter.h"
#include "tool/raster/PictureLimits.h"
#include "tool/raster/RasterImage.h"

#include <cstring>
#include <vector>

namespace tool {

namespace {

// Written as the ID field, with its length in the first header byte; read() skips any ID field.
constexpr std::string_view kIdentification = "foolish -- TGA";
constexpr std::uint8_t kColourMapped = 1;
// Image types 9 to 11 are the run-length forms of types 1 to 3.
constexpr std::uint8_t kRunLengthColourMapped = 9;
constexpr std::uint8_t kRunLengthTrueColour = 10;
constexpr std::uint8_t kRunLengthGrey = 11;
// Descriptor bits: row order (top row first) and column order (right to left).
constexpr std::uint8_t kTopFirst = 0x20;
constexpr std::uint8_t kRightToLeft = 0x10;
// Packet header: the high bit marks a run, and the low 7 bits hold count−1, so one packet covers 1
// to 128 pixels.
constexpr std::uint8_t kRunPacket = 0x80;
constexpr int kMaxPacket = 128;

struct TgaHeader {
    std::uint8_t idLength = 0;
    std::uint8_t mapType = 0;
    std::uint8_t imageType = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int mapEntryBits = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    std::uint8_t descriptor = 0;

    // Types 9, 10 and 11 decode through decodePackets; 1, 2 and 3 through readPlain.
    bool runLength() const
    {
        return imageType == kRunLengthColourMapped || imageType == kRunLengthTrueColour || imageType == kRunLengthGrey;
    }
    bool colourMapped() const { return imageType == kColourMapped || imageType == kRunLengthColourMapped; }
};

bool isKnownDepth(int depth)
{
    // A depth of 15 passes here; PictureLimits::accepts decides later whether the picture can hold
    // it.
    return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

bool isKnownImageType(std::uint8_t type)
{
    return (type >= 1 && type <= 3) || (type >= 9 && type <= 11);
}

std::optional<TgaHeader> parseHeader(ByteReader &reader)
{
    TgaHeader header;
    header.idLength = reader.u8();
    header.mapType = reader.u8();
    header.imageType = reader.u8();
    header.mapFirst = reader.u16();
    header.mapLength = reader.u16();
    header.mapEntryBits = reader.u8();
    // Origin values are not used: placement follows the descriptor bits alone.
    reader.skip(4); // origin
    header.width = reader.u16();
    header.height = reader.u16();
    header.depth = reader.u8();
    header.descriptor = reader.u8();
    // The reader records a short header, so one failed() test after all the reads covers every
    // field.
    if (reader.failed() || header.mapType > 1 || !isKnownImageType(header.imageType) || !isKnownDepth(header.depth))
        return std::nullopt;
    // Colour-mapped types need a map present and 8-bit indices.
    if (header.colourMapped() && (header.mapType != 1 || header.depth != 8))
        return std::nullopt;
    // Any map, even one in a true-colour file, needs 24- or 32-bit entries, because readColourMap
    // takes whole bytes per entry.
    if (header.mapType == 1 && header.mapEntryBits != 24 && header.mapEntryBits != 32)
        return std::nullopt;
    return header;
}

bool readColourMap(ByteReader &reader, const TgaHeader &header, RasterImage &image)
{
    const std::size_t entryBytes = static_cast<std::size_t>(header.mapEntryBits / 8);
    // Read even when the picture is not 8-bit, so the pixel data that follows is reached; a map
    // past the end of the file fails here.
    const ByteView map = reader.bytes(entryBytes * static_cast<std::size_t>(header.mapLength));
    if (reader.failed())
        return false;
    if (image.depth() != 8)
        return true;
    std::vector<ColourEntry> entries(static_cast<std::size_t>(header.mapLength));
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = { map[i * entryBytes], map[i * entryBytes + 1], map[i * entryBytes + 2], 0 };
    // Entries are placed from mapFirst on; for example mapFirst 16 with length 240 fills indices
    // 16 to 255.
    image.setColourTable(header.mapFirst, header.mapLength, entries.data());
    return true;
}

// Decodes count pixels of the given size into pixels; false when a packet passes the last pixel
// or the data ends first.
bool decodePackets(ByteReader &reader, std::vector<std::uint8_t> &pixels, std::size_t pixelBytes)
{
    // out counts bytes, not pixels, over the whole buffer, so a packet may run across row ends.
    std::size_t out = 0;
    while (out < pixels.size()) {
        const std::uint8_t packet = reader.u8();
        // Size in bytes, checked against what is left before any copy. For example header 0x83
        // gives 4 pixels, which is 12 bytes at 3 bytes a pixel.
        const std::size_t count = static_cast<std::size_t>((packet & 0x7F) + 1) * pixelBytes;
        if (reader.failed() || count > pixels.size() - out)
            return false;
        if (packet & kRunPacket) {
            const ByteView pixel = reader.bytes(pixelBytes);
            if (reader.failed())
                return false;
            // A run packet holds one pixel, copied count/pixelBytes times.
            for (std::size_t k = 0; k < count; k += pixelBytes)
                std::memcpy(pixels.data() + out + k, pixel.data(), pixelBytes);
        } else {
            const ByteView raw = reader.bytes(count);
            if (reader.failed())
                return false;
            std::memcpy(pixels.data() + out, raw.data(), count);
        }
        out += count;
    }
    return true;
}

bool readPlain(ByteReader &reader, std::vector<std::uint8_t> &pixels)
{
    // Plain data must supply every pixel byte at once, or the read fails.
    const ByteView plain = reader.bytes(pixels.size());
    if (reader.failed())
        return false;
    std::memcpy(pixels.data(), plain.data(), plain.size());
    return true;
}

bool indicesInMap(const std::vector<std::uint8_t> &pixels, const TgaHeader &header)
{
    for (const std::uint8_t index : pixels) {
        // Valid indices lie in [mapFirst, mapFirst+mapLength). With mapFirst 0 and length 16,
        // index 16 is refused.
        if (index < header.mapFirst || index >= header.mapFirst + header.mapLength)
            return false;
    }
    return true;
}

void writeRow(ByteWriter &out, const std::uint8_t *row, int width, std::size_t pixelBytes)
{
    const auto same = [&](int a, int b) {
        return std::memcmp(row + static_cast<std::size_t>(a) * pixelBytes,
                           row + static_cast<std::size_t>(b) * pixelBytes, pixelBytes)
            == 0;
    };
    int at = 0;
    while (at < width) {
        int run = 1;
        // A run grows while the next pixel matches, up to 128 pixels and never past the row end.
        while (at + run < width && run < kMaxPacket && same(at, at + run))
            ++run;
        // Two or more equal pixels cost one header and one pixel. Two 3-byte pixels take 4 bytes
        // instead of 7 as raw.
        if (run >= 2) {
            out.u8(kRunPacket | static_cast<unsigned>(run - 1));
            out.bytes(row + static_cast<std::size_t>(at) * pixelBytes, pixelBytes);
            at += run;
            continue;
        }
        // A raw packet ends after a pixel that equals the one after it, where a run begins.
        int count = 0;
        // Traced on A B C C C: A and B start no run, and the raw packet takes A, B, C, stopping
        // because C equals the next pixel. The last two C's then form a run packet of 2.
        while (at + count < width && count < kMaxPacket) {
            ++count;
            const int last = at + count - 1;
            if (last + 1 < width && same(last, last + 1))
                break;
        }
        // High bit clear marks a raw packet; then count pixels follow verbatim.
        out.u8(static_cast<unsigned>(count - 1));
        out.bytes(row + static_cast<std::size_t>(at) * pixelBytes, static_cast<std::size_t>(count) * pixelBytes);
        at += count;
    }
}

} // namespace

bool TgaCodec::read(ByteView data, RasterImage &image)
{
    image.clear();
    ByteReader reader(data);
    const auto header = parseHeader(reader);
    // A failed header, a short ID field or a size the picture cannot hold fails before anything is
    // allocated.
    if (!header || !reader.skip(header->idLength)
        || !PictureLimits::accepts(header->width, header->height, header->depth))
        return false;
    // 1, 2, 3 or 4 bytes for depths 8, 16, 24 and 32.
    const std::size_t pixelBytes = static_cast<std::size_t>(header->depth / 8);
    const std::uint64_t pixelCount
        = static_cast<std::uint64_t>(header->width) * static_cast<std::uint64_t>(header->height);
    // Plain data must all be there; a run packet of 1 + pixelBytes bytes gives at most 128 pixels.
    const std::uint64_t mostPixels
        = header->runLength() ? data.size() / (1 + pixelBytes) * kMaxPacket + kMaxPacket : data.size() / pixelBytes;
    if (pixelCount > mostPixels || !image.create(header->width, header->height, header->depth))
        return false;

    std::vector<std::uint8_t> pixels(pixelCount * pixelBytes);
    // Order matters: the colour map sits between the ID field and the pixel data. A file with no
    // map goes straight to the pixels.
    const bool decoded = (header->mapType != 1 || readColourMap(reader, *header, image))
        && (header->runLength() ? decodePackets(reader, pixels, pixelBytes) : readPlain(reader, pixels));
    // Indices can only be checked once all are decoded. Any failure clears the picture already
    // created.
    if (!decoded || (header->colourMapped() && !indicesInMap(pixels, *header))) {
        image.clear();
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(header->width) * pixelBytes;
    // Without the top-first bit, file row n goes to picture row height−1−n; for height 4, file row
    // 0 lands in row 3.
    const bool topFirst = header->descriptor & kTopFirst;
    for (int n = 0; n < header->height; ++n)
        std::memcpy(image.row(topFirst ? n : header->height - 1 - n),
                    pixels.data() + static_cast<std::size_t>(n) * rowBytes, rowBytes);
    if (header->descriptor & kRightToLeft)
        image.mirror();
    return true;
}

std::optional<std::string> TgaCodec::write(const RasterImage &source)
{
    if (source.isNull())
        return std::nullopt;
    RasterImage widened;
    const RasterImage *image = &source;
    if (source.depth() < 8) {
        // The widening works on a copy, so the caller's picture is untouched.
        if (!widened.copyFrom(source) || !widened.changeDepth(8))
            return std::nullopt;
        image = &widened;
    }
    const int depth = image->depth();
    // 8-bit pictures are written colour-mapped (type 9) and deeper ones as true colour (type 10),
    // both run-length coded.
    const bool mapped = depth == 8;
    ByteWriter out;
    out.u8(static_cast<unsigned>(kIdentification.size()));
    out.u8(mapped ? 1 : 0);
    out.u8(mapped ? kRunLengthColourMapped : kRunLengthTrueColour);
    // Map fields: first index 0, 256 entries of 24 bits, then a zero origin.
    out.u16(0);
    out.u16(256);
    out.u8(24);
    out.u16(0);
    out.u16(0);
    out.u16(static_cast<unsigned>(image->width()));
    out.u16(static_cast<unsigned>(image->height()));
    out.u8(static_cast<unsigned>(depth));
    // Written top-first, so read() places rows without reversing them and without mirroring.
    out.u8(kTopFirst);
    out.text(kIdentification);
    if (mapped) {
        for (const ColourEntry &entry : image->colourTable()) {
            // Map entries go out blue, green, red, the TGA entry order that readColourMap reads
            // back.
            out.u8(entry.blue);
            out.u8(entry.green);
            out.u8(entry.red);
        }
    }
    for (int y = 0; y < image->height(); ++y)
        writeRow(out, image->row(y), image->width(), static_cast<std::size_t>(depth / 8));
    return out.take();
}

} // namespace tool
