/*
 * Reads and writes BMP files through RasterImage. parseHeader decodes the fixed fields; read
 * checks the limits and that the whole pixel block lies inside the data, creates the picture,
 * copies its colour table and pixel block unchanged, and turns top-down files over. write wraps
 * the picture's own pixel block, colour table or masks in a 40-byte info header.
 */
#include "tool/formats/BmpCodec.h"

#include "tool/formats/ByteWriter.h"
#include "tool/raster/PictureLimits.h"
#include "tool/raster/RasterImage.h"

#include <climits>
#include <cstring>
#include <vector>

namespace tool {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kMasksSize = 12;
constexpr std::uint32_t kRunLength8 = 1;
constexpr std::uint32_t kRunLength4 = 2;

bool isKnownHeaderSize(std::uint32_t size)
{
    return size == 40 || size == 108 || size == 124;
}

struct BmpHeader {
    std::uint32_t pixelOffset = 0;
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int depth = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    ChannelMasks masks;
};

std::optional<BmpHeader> parseHeader(ByteView data)
{
    // Offset 10 skips the two signature bytes, the file size and the reserved fields; the fields
    // then sit at 10, 14, 18, 22, 26, 28 and 30, with colours used at 46.
    ByteReader reader(data, 10);
    BmpHeader header;
    header.pixelOffset = reader.u32();
    header.headerSize = reader.u32();
    header.width = reader.i32();
    header.height = reader.i32();
    reader.u16(); // planes: not checked, as other readers do
    header.depth = reader.u16();
    header.compression = reader.u32();
    reader.skip(12); // image size and resolutions
    header.coloursUsed = reader.u32();
    // INT_MIN is refused because its magnitude, 2^31, would not fit the int that read later casts
    // the height to.
    if (reader.failed() || !isKnownHeaderSize(header.headerSize) || header.height == INT_MIN)
        return std::nullopt;
    if (header.compression == RasterImage::kBitFields) {
        // The masks follow the 40-byte part of every header form.
        ByteReader masks(data, kFileHeaderSize + kInfoHeaderSize);
        header.masks = { masks.u32(), masks.u32(), masks.u32() };
        if (masks.failed())
            return std::nullopt;
    }
    return header;
}

// Where the pixels may start: after the headers (and the masks of a 40-byte bit-field header).
std::uint64_t firstPixelOffset(const BmpHeader &header)
{
    // Example: a 40-byte bit-field header gives 14 + 40 + 12 = 66; a 124-byte header gives 138,
    // its masks lying inside it.
    std::uint64_t offset = kFileHeaderSize + header.headerSize;
    if (header.compression == RasterImage::kBitFields && header.headerSize == kInfoHeaderSize)
        offset += kMasksSize;
    return offset;
}

bool readColourTable(ByteView data, const BmpHeader &header, RasterImage &image)
{
    const std::uint32_t tableSize = 1u << header.depth;
    const std::uint32_t count
        = header.coloursUsed > 0 && header.coloursUsed < tableSize ? header.coloursUsed : tableSize;
    ByteReader reader(data, kFileHeaderSize + header.headerSize);
    const ByteView table = reader.bytes(count * 4);
    if (reader.failed())
        return false;
    std::vector<ColourEntry> entries(count);
    for (std::uint32_t i = 0; i < count; ++i)
        entries[i] = { table[4 * i], table[4 * i + 1], table[4 * i + 2], 0 };
    image.setColourTable(0, static_cast<int>(count), entries.data());
    return true;
}

} // namespace

bool BmpCodec::read(ByteView data, RasterImage &image)
{
    image.clear();
    const auto header = parseHeader(data);
    if (!header || header->compression == kRunLength8 || header->compression == kRunLength4)
        return false;
    // A negative height marks a top-down file; the magnitude is taken in 64 bits.
    const std::int64_t height = header->height < 0 ? -std::int64_t(header->height) : header->height;
    if (!PictureLimits::accepts(header->width, height, header->depth))
        return false;
    // The whole pixel block must be in the file before anything is allocated.
    const std::uint64_t blockSize = PictureLimits::stride(header->width, header->depth) * std::uint64_t(height);
    // pixelOffset is compared with data.size() first, so the subtraction cannot wrap; an offset
    // inside the headers is refused.
    if (header->pixelOffset < firstPixelOffset(*header) || header->pixelOffset > data.size()
        || blockSize > data.size() - header->pixelOffset)
        return false;
    if (!image.create(header->width, static_cast<int>(height), header->depth, header->compression, header->masks))
        return false;
    if (header->depth <= 8 && !readColourTable(data, *header, image)) {
        image.clear();
        return false;
    }
    std::memcpy(image.pixels(), data.data() + header->pixelOffset, image.imageSize());
    // Top-down rows were copied as stored, so flip puts them in the order that a positive-height
    // file has.
    if (header->height < 0)
        image.flip();
    return true;
}

std::optional<std::string> BmpCodec::write(const RasterImage &image)
{
    if (image.isNull())
        return std::nullopt;
    // Example: depth 8 gives 1024 table bytes and pixels at 14 + 40 + 1024 = 1078; depths above 8
    // reserve 16 bytes, holding three masks and a zero, or all zeros.
    const std::uint32_t tableBytes = image.depth() <= 8 ? 4u << image.depth() : 16;
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + tableBytes;
    const auto imageSize = static_cast<std::uint32_t>(image.imageSize());

    ByteWriter out;
    out.reserve(pixelOffset + image.imageSize());
    out.text("BM");
    out.u32(pixelOffset + imageSize);
    out.u32(0);
    out.u32(pixelOffset);
    out.u32(kInfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(image.width()));
    // Always positive: the pixel block goes out in the row order that read gives every picture.
    out.u32(static_cast<std::uint32_t>(image.height()));
    out.u16(1);
    out.u16(static_cast<unsigned>(image.depth()));
    out.u32(image.compression());
    out.u32(imageSize);
    out.zeros(16); // resolutions, colours used, colours important
    if (image.depth() <= 8) {
        for (const ColourEntry &entry : image.colourTable())
            out.bytes(&entry, 4);
    } else if (image.compression() == RasterImage::kBitFields) {
        out.u32(image.masks().red);
        out.u32(image.masks().green);
        out.u32(image.masks().blue);
        out.u32(0);
    } else {
        out.zeros(16);
    }
    out.bytes(image.pixels(), image.imageSize());
    return out.take();
}

} // namespace tool
