/*
 * Reads the first frame of a GIF file and writes single-frame GIF files. walkBlocks scans every
 * block up to the trailer, checks that each frame lies inside the logical screen and that all its
 * sub-blocks are present, and records where the frames are. read then decodes only the first frame
 * into an 8-bit picture with its local or else the global colour table, and puts interlaced rows
 * in place after LZW decoding. write emits GIF89a with a graphic control extension, one frame and
 * a local colour table, for depths 1, 4 and 8.
 */
#include "tool/formats/GifCodec.h"

#include "tool/formats/ByteWriter.h"
#include "tool/formats/LzwDecoder.h"
#include "tool/formats/LzwEncoder.h"
#include "tool/raster/PictureLimits.h"
#include "tool/raster/RasterImage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tool {

namespace {

constexpr std::size_t kScreenDescriptorEnd = 13;
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kHasColourTable = 0x80;
constexpr std::uint8_t kInterlaced = 0x40;
constexpr std::size_t kMaxSubBlock = 255;

std::size_t colourTableBytes(std::uint8_t flags)
{
    // The low three bits n give 2^(n+1) entries of three bytes each: n = 7 gives 768 bytes, and n
    // = 0 gives 6.
    return (flags & kHasColourTable) ? 3u << ((flags & 7) + 1) : 0;
}

struct Frame {
    std::size_t descriptor = 0; // just after the image separator
    int left = 0, top = 0, width = 0, height = 0;
    std::uint8_t flags = 0;
};

struct GifLayout {
    int screenWidth = 0;
    int screenHeight = 0;
    std::uint8_t screenFlags = 0;
    std::vector<Frame> frames;
};

// Skips data sub-blocks up to and including the terminator.
bool skipSubBlocks(ByteReader &reader)
{
    for (;;) {
        const std::uint8_t length = reader.u8();
        if (reader.failed())
            return false;
        if (length == 0)
            return true;
        if (!reader.skip(length))
            return false;
    }
}

bool walkFrame(ByteReader &reader, GifLayout &layout)
{
    Frame frame;
    frame.descriptor = reader.position();
    frame.left = reader.u16();
    frame.top = reader.u16();
    frame.width = reader.u16();
    frame.height = reader.u16();
    frame.flags = reader.u8();
    // Example: on a 100 × 100 screen, a frame at left 90 with width 20 is refused; sums of 16-bit
    // values cannot overflow int.
    if (reader.failed() || frame.left + frame.width > layout.screenWidth
        || frame.top + frame.height > layout.screenHeight)
        return false;
    reader.skip(colourTableBytes(frame.flags));
    reader.u8(); // minimum code size
    if (reader.failed() || !skipSubBlocks(reader))
        return false;
    // A file with more than kMaxFrames frames is refused as a whole, not cut short.
    if (static_cast<int>(layout.frames.size()) == GifCodec::kMaxFrames)
        return false;
    layout.frames.push_back(frame);
    return true;
}

// Walks the blocks from the screen descriptor to the trailer, recording every frame.
std::optional<GifLayout> walkBlocks(ByteView data)
{
    // Position 6 is just past the six-byte signature; the screen descriptor ends at
    // kScreenDescriptorEnd, 13.
    ByteReader reader(data, 6);
    GifLayout layout;
    layout.screenWidth = reader.u16();
    layout.screenHeight = reader.u16();
    layout.screenFlags = reader.u8();
    // Background colour index and pixel aspect ratio.
    reader.skip(2);
    reader.skip(colourTableBytes(layout.screenFlags));
    if (reader.failed())
        return std::nullopt;
    for (;;) {
        const std::uint8_t block = reader.u8();
        if (reader.failed())
            return std::nullopt;
        if (block == kTrailer)
            return layout;
        // A stray zero byte between blocks is skipped rather than refused.
        if (block == 0)
            continue;
        if (block == kExtension) {
            reader.u8(); // label
            if (!skipSubBlocks(reader))
                return std::nullopt;
        } else if (block != kImageSeparator || !walkFrame(reader, layout)) {
            return std::nullopt;
        }
    }
}

void setColourTable(ByteView data, std::size_t offset, std::uint8_t flags, RasterImage &image)
{
    // This is the same entry count as colourTableBytes; walkBlocks has already checked that these
    // bytes are in the data, so they are read here without checks.
    const int count = 2 << (flags & 7);
    std::vector<ColourEntry> table(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::size_t at = offset + 3 * static_cast<std::size_t>(i);
        // The file stores red, green, blue; the entry takes the three bytes in reverse order.
        table[static_cast<std::size_t>(i)] = { data[at + 2], data[at + 1], data[at], 0 };
    }
    image.setColourTable(0, count, table.data());
}

// The frame's sub-blocks joined into one code stream, with the reader left on the minimum code size.
std::string gatherStream(ByteReader &reader)
{
    std::string stream;
    for (;;) {
        const std::uint8_t length = reader.u8();
        // walkFrame has already skipped these same sub-blocks, so the loop ends at their
        // terminator.
        if (reader.failed() || length == 0)
            return stream;
        const ByteView block = reader.bytes(length);
        stream.append(reinterpret_cast<const char *>(block.data()), block.size());
    }
}

// The picture row of the n-th decoded row: top down, or in the four interlace passes.
std::vector<int> rowOrder(int height, bool interlaced)
{
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    // Example: height 10 gives rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    const int starts[] = { 0, 4, 2, 1 };
    const int steps[] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    return order;
}

bool decodeFrame(ByteView data, const GifLayout &layout, const Frame &frame, RasterImage &image)
{
    if (!image.create(frame.width, frame.height, 8))
        return false;
    // Nine bytes past the separator: left, top, width and height as 16-bit values, then the flags
    // byte.
    const std::size_t tableOffset = frame.descriptor + 9;
    // With neither table, the picture gets no colour table from here.
    if (frame.flags & kHasColourTable)
        setColourTable(data, tableOffset, frame.flags, image);
    else if (layout.screenFlags & kHasColourTable)
        setColourTable(data, kScreenDescriptorEnd, layout.screenFlags, image);

    ByteReader reader(data, tableOffset + colourTableBytes(frame.flags));
    const int minimumCodeSize = reader.u8();
    const std::string stream = gatherStream(reader);
    const auto width = static_cast<std::size_t>(frame.width);
    const std::size_t count = width * static_cast<std::size_t>(frame.height);
    // Not cleared first: a stream that does not fill every pixel is refused anyway.
    const auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(count);
    const auto result = LzwDecoder::decode({ reinterpret_cast<const std::uint8_t *>(stream.data()), stream.size() },
                                           minimumCodeSize, { pixels.get(), count });
    // Any status other than Full refuses the picture.
    if (result.status != LzwDecoder::Status::Full)
        return false;
    const std::vector<int> order = rowOrder(frame.height, frame.flags & kInterlaced);
    for (std::size_t n = 0; n < order.size(); ++n)
        std::copy_n(pixels.get() + n * width, width, image.row(order[n]));
    return true;
}

void writeSubBlocks(ByteWriter &out, const std::string &stream)
{
    // Example: a 600-byte stream goes out as sub-blocks of 255, 255 and 90 bytes; the caller then
    // adds the zero terminator, which alone stands for an empty stream.
    for (std::size_t at = 0; at < stream.size(); at += kMaxSubBlock) {
        const std::size_t length = std::min(kMaxSubBlock, stream.size() - at);
        out.u8(static_cast<unsigned>(length));
        out.bytes(stream.data() + at, length);
    }
}

} // namespace

bool GifCodec::read(ByteView data, RasterImage &image)
{
    image.clear();
    const auto layout = walkBlocks(data);
    if (!layout || layout->frames.empty())
        return false;
    const Frame &frame = layout->frames.front();
    // The frame's size is checked against the limits before decodeFrame allocates the picture and
    // the pixel buffer.
    if (!PictureLimits::accepts(frame.width, frame.height, 8) || !decodeFrame(data, *layout, frame, image)) {
        image.clear();
        return false;
    }
    return true;
}

std::optional<std::string> GifCodec::write(const RasterImage &image)
{
    const int depth = image.depth();
    if (image.isNull() || (depth != 1 && depth != 4 && depth != 8))
        return std::nullopt;
    // A GIF's minimum code size is at least 2, so a 1-bit picture is encoded with 2.
    const int minimumCodeSize = depth == 1 ? 2 : depth;
    ByteWriter out;
    out.text("GIF89a");
    // The logical screen is exactly the picture's size, and the frame below sits at 0, 0, covering
    // it.
    out.u16(static_cast<unsigned>(image.width()));
    out.u16(static_cast<unsigned>(image.height()));
    out.zeros(3); // no global colour table, background 0, aspect 0
    // Graphic control extension: no transparency, delay 10 hundredths, transparent index 255.
    const std::uint8_t control[] = { kExtension, 0xF9, 4, 0, 10, 0, 0xFF, 0 };
    out.bytes(control, sizeof control);
    out.u8(kImageSeparator);
    out.u16(0);
    out.u16(0);
    out.u16(static_cast<unsigned>(image.width()));
    out.u16(static_cast<unsigned>(image.height()));
    // Example: depth 8 gives flags 0x87, declaring a local table of 256 entries; depth 4 declares
    // 16, and depth 1 declares 2.
    out.u8(kHasColourTable | static_cast<unsigned>(depth - 1));
    // Written as red, green, blue, three bytes per entry.
    for (const ColourEntry &entry : image.colourTable()) {
        out.u8(entry.red);
        out.u8(entry.green);
        out.u8(entry.blue);
    }
    out.u8(static_cast<unsigned>(minimumCodeSize));
    writeSubBlocks(out, LzwEncoder::encode(image, minimumCodeSize));
    out.u8(0);
    out.u8(kTrailer);
    return out.take();
}

} // namespace tool
