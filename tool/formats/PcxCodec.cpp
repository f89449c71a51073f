/*
 * Reads and writes run-length coded PCX pictures. read parses the fixed header, bounds the raster
 * against the coded bytes, and expands the runs into one flat buffer of file rows. It then copies
 * those rows into the picture, turning separate colour planes into blue-green-red pixels and
 * taking the palette from the header or the file's end. write does the reverse and always appends
 * a 256-colour block.
 */
#include "tool/formats/PcxCodec.h"

#include "tool/formats/ByteWriter.h"
#include "tool/raster/PictureLimits.h"
#include "tool/raster/RasterImage.h"

#include <cstring>
#include <vector>

namespace tool {

namespace {

constexpr std::uint8_t kManufacturer = 10;
constexpr std::uint8_t kRunLengthEncoding = 1;
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr int kMaxRun = 63;
// A run of 63 bytes takes two bytes of the file: no raster can be larger than this many times
// the data that codes it.
constexpr std::uint64_t kLargestExpansion = 32;
constexpr std::uint8_t kPaletteMarker = 12;

struct PcxHeader {
    int bitsPerPlane = 0;
    int planes = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint64_t bytesPerLine = 0;
};

bool isKnownLayout(int bits, int planes)
{
    return (planes == 1 && (bits == 1 || bits == 4 || bits == 8)) || (bits == 8 && (planes == 3 || planes == 4));
}

std::optional<PcxHeader> parseHeader(ByteView data)
{
    ByteReader reader(data);
    const std::uint8_t manufacturer = reader.u8();
    reader.u8(); // version
    const std::uint8_t encoding = reader.u8();
    PcxHeader header;
    header.bitsPerPlane = reader.u8();
    const int xMin = reader.u16(), yMin = reader.u16(), xMax = reader.u16(), yMax = reader.u16();
    // This skips the two resolutions, the 16-colour palette and a reserved byte, so planes and
    // bytes per line follow.
    reader.skip(4 + 48 + 1);
    header.planes = reader.u8();
    header.bytesPerLine = reader.u16();
    // The size check keeps the later subspan at the header size inside the data.
    if (reader.failed() || data.size() < PcxCodec::kHeaderSize || manufacturer != kManufacturer
        || encoding != kRunLengthEncoding || xMax < xMin || yMax < yMin
        || !isKnownLayout(header.bitsPerPlane, header.planes))
        return std::nullopt;
    header.width = xMax - xMin + 1;
    header.height = yMax - yMin + 1;
    // Each line must hold the picture's bits rounded up to whole bytes: 10 pixels at 1 bit need 2
    // bytes, and anything longer is padding.
    const std::uint64_t needed = (static_cast<std::uint64_t>(header.width) * header.bitsPerPlane + 7) / 8;
    if (header.bytesPerLine < needed)
        return std::nullopt;
    return header;
}

// Decodes exactly raster.size() bytes; false when a run passes the end or the data ends first.
// The number of data bytes used comes back in used.
bool decodeRuns(ByteView data, std::vector<std::uint8_t> &raster, std::size_t &used)
{
    std::size_t in = 0, out = 0;
    while (out < raster.size()) {
        if (in >= data.size())
            return false;
        std::uint8_t value = data[in++];
        std::size_t count = 1;
        // A byte of 0xC0 or more is a count in its low six bits (0 to 63), followed by the byte to
        // repeat; any other byte stands for itself once.
        if (value >= kRunMarker) {
            count = value & kMaxRun;
            if (in >= data.size())
                return false;
            value = data[in++];
        }
        // A run that would overshoot the raster is refused rather than clipped.
        if (count > raster.size() - out)
            return false;
        std::memset(raster.data() + out, value, count);
        out += count;
    }
    used = in;
    return true;
}

void readPalette(ByteView entries, int count, RasterImage &image)
{
    std::vector<ColourEntry> table(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 3 * static_cast<std::size_t>(i);
        // Each file triple is red, green, blue, the order write puts out; the entry is filled with
        // those three bytes reversed.
        table[static_cast<std::size_t>(i)] = { entries[at + 2], entries[at + 1], entries[at], 0 };
    }
    image.setColourTable(0, count, table.data());
}

void placeRows(const PcxHeader &header, const std::vector<std::uint8_t> &raster, RasterImage &image)
{
    const std::size_t line = header.bytesPerLine;
    const std::size_t fileRow = line * static_cast<std::size_t>(header.planes);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t *source = raster.data() + static_cast<std::size_t>(y) * fileRow;
        std::uint8_t *target = image.row(y);
        if (header.planes == 1) {
            // The file line may carry padding past the picture's row, so no more than the row's
            // stride is copied.
            std::memcpy(target, source, std::min(line, image.stride()));
            continue;
        }
        const int bytes = image.depth() / 8;
        for (int x = 0; x < image.width(); ++x) {
            const auto column = static_cast<std::size_t>(x);
            std::uint8_t *pixel = target + column * static_cast<std::size_t>(bytes);
            // The file row holds whole lines, one per plane, red first. The picture's bytes go
            // blue, green, red, and a fourth plane fills the fourth byte.
            pixel[2] = source[column];
            pixel[1] = source[line + column];
            pixel[0] = source[2 * line + column];
            if (bytes == 4)
                pixel[3] = source[3 * line + column];
        }
    }
}

std::vector<std::uint8_t> layOutRows(const RasterImage &image, std::size_t bytesPerLine, int planes)
{
    std::vector<std::uint8_t> raster(bytesPerLine * static_cast<std::size_t>(planes)
                                     * static_cast<std::size_t>(image.height()));
    std::uint8_t *out = raster.data();
    for (int y = 0; y < image.height(); ++y, out += bytesPerLine * static_cast<std::size_t>(planes)) {
        const std::uint8_t *row = image.row(y);
        if (planes == 1) {
            std::memcpy(out, row, bytesPerLine);
            continue;
        }
        for (int x = 0; x < image.width(); ++x) {
            const auto column = static_cast<std::size_t>(x);
            out[column] = row[3 * column + 2];
            out[bytesPerLine + column] = row[3 * column + 1];
            out[2 * bytesPerLine + column] = row[3 * column];
        }
    }
    return raster;
}

void encodeRuns(const std::vector<std::uint8_t> &raster, ByteWriter &out)
{
    std::size_t at = 0;
    while (at < raster.size()) {
        const std::uint8_t value = raster[at];
        std::size_t count = 1;
        // Runs stop at 63 bytes, the most the six count bits hold, and may run across line ends.
        while (count < kMaxRun && at + count < raster.size() && raster[at + count] == value)
            ++count;
        // A lone byte of 0xC0 or more still needs a count of one, or the reader would take it for
        // a run marker.
        if (count >= 2 || value >= kRunMarker)
            out.u8(kRunMarker | static_cast<unsigned>(count));
        out.u8(value);
        at += count;
    }
}

} // namespace

bool PcxCodec::read(ByteView data, RasterImage &image)
{
    image.clear();
    const auto header = parseHeader(data);
    if (!header)
        return false;
    const int depth = header->bitsPerPlane * header->planes;
    // All three factors come from 16-bit fields or a plane count of at most 4, so the product fits
    // in 64 bits.
    const std::uint64_t rasterBytes = header->bytesPerLine * static_cast<std::uint64_t>(header->planes)
        * static_cast<std::uint64_t>(header->height);
    const ByteView coded = data.subspan(kHeaderSize);
    // Every two coded bytes give at most 63 raster bytes, so a raster over 32 times the coded size
    // plus one cannot be filled. For example, 1000 coded bytes allow at most 32032. This is
    // checked before the raster is allocated.
    if (!PictureLimits::accepts(header->width, header->height, depth) || rasterBytes > PictureLimits::kMaxBlockBytes
        || rasterBytes > (coded.size() + 1) * kLargestExpansion)
        return false;

    std::vector<std::uint8_t> raster(static_cast<std::size_t>(rasterBytes));
    std::size_t used = 0;
    if (!decodeRuns(coded, raster, used))
        return false;
    const bool paletteAtEnd = depth == 8;
    // 8-bit files end with a marker byte and the palette, which must lie after the bytes the runs
    // used.
    if (paletteAtEnd && coded.size() - used < kPaletteBytes + 1)
        return false;
    if (!image.create(static_cast<int>(header->width), static_cast<int>(header->height), depth))
        return false;
    if (paletteAtEnd)
        readPalette(data.subspan(data.size() - kPaletteBytes), 256, image);
    else if (depth <= 4)
        readPalette(data.subspan(16, 48), 1 << depth, image);
    placeRows(*header, raster, image);
    return true;
}

std::optional<std::string> PcxCodec::write(const RasterImage &image)
{
    const int depth = image.depth();
    if (image.isNull() || depth == 16 || depth == 32)
        return std::nullopt;
    // Depths 1, 4 and 8 keep their value, and 24 gives 8 bits in each of 3 planes.
    const int bitsPerPlane = depth & 15;
    const int planes = depth == 24 ? 3 : 1;
    // This is rounded up to an even byte count: 10 pixels at 1 bit give 2 bytes, and 3 pixels at 8
    // bits give 4.
    const std::size_t bytesPerLine
        = ((static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(bitsPerPlane) + 15) / 16) * 2;

    ByteWriter out;
    out.u8(kManufacturer);
    out.u8(5);
    out.u8(kRunLengthEncoding);
    out.u8(static_cast<unsigned>(bitsPerPlane));
    out.u16(0);
    out.u16(0);
    out.u16(static_cast<unsigned>(image.width() - 1));
    out.u16(static_cast<unsigned>(image.height() - 1));
    out.u16(0); // resolutions: there is no screen to describe
    out.u16(0);
    for (int i = 0; i < 16; ++i) {
        const bool fromTable = depth <= 4 && i < static_cast<int>(image.colourTable().size());
        const ColourEntry entry = fromTable ? image.colourTable()[static_cast<std::size_t>(i)] : ColourEntry {};
        out.u8(entry.red);
        out.u8(entry.green);
        out.u8(entry.blue);
    }
    out.u8(0);
    out.u8(static_cast<unsigned>(planes));
    out.u16(static_cast<unsigned>(bytesPerLine));
    out.u16(1);
    out.zeros(kHeaderSize - out.size());

    encodeRuns(layOutRows(image, bytesPerLine, planes), out);
    // The 256-colour block is written for every depth, with zeros unless the picture is 8-bit;
    // read only takes it for 8-bit files.
    out.u8(kPaletteMarker);
    for (int i = 0; i < 256; ++i) {
        const ColourEntry entry = depth == 8 ? image.colourTable()[static_cast<std::size_t>(i)] : ColourEntry {};
        out.u8(entry.red);
        out.u8(entry.green);
        out.u8(entry.blue);
    }
    return out.take();
}

} // namespace tool
