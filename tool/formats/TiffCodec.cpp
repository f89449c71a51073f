/*
 * Reads the first page of a TIFF and writes TIFF files through libtiff over an in-memory stream.
 * read() opens only the header and selects directory 0, telling a file with no page apart from a
 * failed open. readFirstPage then chooses between two routes. libtiff's RGBA reader handles RGB of
 * 8 bits or more, separated, YCbCr and LogLuv into 24- or 32-bit pictures. Raw strips handle the
 * rest, with a synthesised colour table for grey or palette data. The Orientation tag is applied
 * afterwards on both routes. Writing uses CCITT Group 3 for 1-bit pictures and JPEG otherwise,
 * swapping blue-first rows to red-first. Every entry point installs the stderr message handlers
 * first.
 */
#include "tool/formats/TiffCodec.h"

#include "tool/formats/TiffMemoryStream.h"
#include "tool/raster/PictureLimits.h"
#include "tool/raster/RasterImage.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

namespace tool {

namespace {

// Name handed to libtiff for the stream; it shows in libtiff's messages.
constexpr const char *kStreamName = "TIFF IMAGE";
// Cap given to libtiff for any one allocation, and reused by readStrips for its strip buffer.
constexpr tmsize_t kMaxSingleAllocation = 512 * 1024 * 1024;
// Strip-route pixels may hold at most 4 samples; more fail before anything is allocated.
constexpr int kMaxStripSamples = 4;
constexpr int kJpegQuality = 85;
// Rows per strip for JPEG output, replacing the 1 set in writeTags.
constexpr int kJpegRowsPerStrip = 8;
// Photometric code for LogLuv data, which goes through the RGBA reader.
constexpr std::uint16_t kPhotometricLogLuv = 32845;

void printMessage(const char *module, const char *format, va_list arguments)
{
    // A null module prints as an empty prefix; the arguments are used once, by vfprintf.
    std::fprintf(stderr, "tool: tiff: %s: ", module ? module : "");
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
}

struct TiffCloser {
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsDeleter {
    void operator()(TIFFOpenOptions *options) const { TIFFOpenOptionsFree(options); }
};

TiffHandle openStream(TiffMemoryStream &stream, const char *mode)
{
    // Options live only for this open call; the allocation cap is their one setting.
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxSingleAllocation);
    return TiffHandle(stream.open(kStreamName, mode, options.get()));
}

struct Tags {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t samples = 1;
    std::uint16_t bits = 1;
    std::uint32_t rowsPerStrip = 0;
    std::uint16_t photometric = 0;
    std::uint16_t orientation = 0;
};

// Missing samples and bits take libtiff's defaults. Missing RowsPerStrip means the whole picture
// is one strip. Missing Photometric or Orientation stays 0, which selects no colour table and no
// reorientation.
Tags readTags(TIFF *tiff)
{
    Tags tags;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &tags.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &tags.height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &tags.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &tags.bits);
    tags.rowsPerStrip = tags.height;
    TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &tags.rowsPerStrip);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &tags.photometric);
    TIFFGetField(tiff, TIFFTAG_ORIENTATION, &tags.orientation);
    return tags;
}

bool takesRgbaRoute(const Tags &tags)
{
    // Grey, palette and 1- or 4-bit RGB stay on the strip route; only these photometric kinds go
    // through RGBA.
    return (tags.photometric == PHOTOMETRIC_RGB && tags.bits >= 8) || tags.photometric == PHOTOMETRIC_SEPARATED
        || tags.photometric == PHOTOMETRIC_YCBCR || tags.photometric == kPhotometricLogLuv;
}

// The whole picture through libtiff's RGBA reader, rows in stored order (first row first), so
// that the Orientation tag is left for applyOrientation alone.
bool readThroughRgba(TIFF *tiff, RasterImage &image)
{
    char message[1024] = {};
    TIFFRGBAImage reader {};
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&reader, tiff, 1, message)) {
        std::fprintf(stderr, "tool: tiff: %s\n", message);
        return false;
    }
    // Asking for the stored orientation keeps libtiff from reordering rows, so applyOrientation
    // turns the picture exactly once.
    reader.req_orientation = reader.orientation;
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // Width × height is multiplied in size_t, so large pictures do not wrap a 32-bit product.
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    const bool read = TIFFRGBAImageGet(&reader, raster.data(), width, height) != 0;
    TIFFRGBAImageEnd(&reader);
    if (!read)
        return false;
    // 3 or 4 bytes a pixel, from the depth readFirstPage chose.
    const int bytes = image.depth() / 8;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint32_t *source = raster.data() + static_cast<std::size_t>(y) * width;
        std::uint8_t *target = image.row(static_cast<int>(y));
        for (std::uint32_t x = 0; x < width; ++x, target += bytes) {
            // Written blue, green, red (then alpha for 32-bit), the picture's byte order.
            target[0] = static_cast<std::uint8_t>(TIFFGetB(source[x]));
            target[1] = static_cast<std::uint8_t>(TIFFGetG(source[x]));
            target[2] = static_cast<std::uint8_t>(TIFFGetR(source[x]));
            if (bytes == 4)
                target[3] = static_cast<std::uint8_t>(TIFFGetA(source[x]));
        }
    }
    return true;
}

void setStripColourTable(TIFF *tiff, const Tags &tags, RasterImage &image)
{
    // 2, 16 or 256 entries for depths 1, 4 and 8.
    const int entries = 1 << image.depth();
    std::vector<ColourEntry> table(static_cast<std::size_t>(entries));
    if (tags.photometric == PHOTOMETRIC_MINISWHITE || tags.photometric == PHOTOMETRIC_MINISBLACK) {
        // Steps are 255, 17 and 1 for depths 1, 4 and 8. MinIsWhite reverses the ramp: at 4 bits
        // index 0 is 255 and index 15 is 0.
        const int step = 255 / (entries - 1);
        for (int i = 0; i < entries; ++i) {
            const int level = tags.photometric == PHOTOMETRIC_MINISBLACK ? i * step : 255 - i * step;
            const auto value = static_cast<std::uint8_t>(level);
            table[static_cast<std::size_t>(i)] = { value, value, value, 0 };
        }
    } else if (tags.photometric == PHOTOMETRIC_PALETTE) {
        std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        // Palette data without a ColorMap tag leaves the picture's table unset.
        if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue))
            return;
        bool sixteenBit = false;
        // Values above 255 mark 16-bit entries, scaled so 65535 becomes 255 and 32768 becomes 127.
        // Otherwise the values are taken as they stand.
        for (int i = 0; i < entries; ++i)
            sixteenBit = sixteenBit || red[i] > 255 || green[i] > 255 || blue[i] > 255;
        const auto scale = [sixteenBit](std::uint16_t value) {
            return static_cast<std::uint8_t>(sixteenBit ? value * 255 / 65535 : value);
        };
        for (int i = 0; i < entries; ++i)
            table[static_cast<std::size_t>(i)] = { scale(blue[i]), scale(green[i]), scale(red[i]), 0 };
    } else {
        // Other photometric kinds get no table.
        return;
    }
    image.setColourTable(0, entries, table.data());
}

bool readStrips(TIFF *tiff, const Tags &tags, RasterImage &image)
{
    // Packed bytes per row, rounded up: 1 sample of 1 bit at width 10 gives 2 bytes.
    const std::uint64_t rowBytes = (std::uint64_t(tags.samples) * tags.bits * tags.width + 7) / 8;
    // Clamped to between 1 and height, so a zero or oversized RowsPerStrip still steps through
    // every row.
    const std::uint32_t rowsPerStrip = std::max<std::uint32_t>(1, std::min(tags.rowsPerStrip, tags.height));
    // The whole strip buffer is bounded by the same cap libtiff uses, before anything is
    // allocated.
    if (rowBytes * rowsPerStrip > static_cast<std::uint64_t>(kMaxSingleAllocation))
        return false;
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(rowBytes * rowsPerStrip));
    // Each row copy takes at most the picture's stride, so a longer packed row is cut to it.
    const std::size_t copied = static_cast<std::size_t>(std::min<std::uint64_t>(rowBytes, image.stride()));
    for (std::uint32_t first = 0; first < tags.height; first += rowsPerStrip) {
        const std::uint32_t rows = std::min(rowsPerStrip, tags.height - first);
        const tmsize_t wanted = static_cast<tmsize_t>(rowBytes * rows);
        // TIFFComputeStrip turns the strip's first row into its strip index; only a negative
        // result counts as failure.
        const tmsize_t got = TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, first, 0), strip.data(), wanted);
        if (got < 0)
            return false;
        for (std::uint32_t r = 0; r < rows; ++r)
            std::memcpy(image.row(static_cast<int>(first + r)), strip.data() + r * rowBytes, copied);
    }
    return true;
}

// Turns the picture upright as TIFF 6.0 defines the Orientation values.
void applyOrientation(std::uint16_t orientation, RasterImage &image)
{
    switch (orientation) {
    // Orientation 1 (top-left), 0 and unknown values leave the picture as stored.
    case ORIENTATION_TOPRIGHT:
        image.mirror();
        break;
    case ORIENTATION_BOTRIGHT:
        image.flip();
        image.mirror();
        break;
    case ORIENTATION_BOTLEFT:
        image.flip();
        break;
    case ORIENTATION_LEFTTOP:
        image.rotateClockwise();
        image.mirror();
        break;
    case ORIENTATION_RIGHTTOP:
        image.rotateClockwise();
        break;
    case ORIENTATION_RIGHTBOT:
        image.rotateAnticlockwise();
        image.mirror();
        break;
    case ORIENTATION_LEFTBOT:
        image.rotateAnticlockwise();
        break;
    default:
        break;
    }
}

TiffCodec::ReadResult readFirstPage(TIFF *tiff, RasterImage &image)
{
    const Tags tags = readTags(tiff);
    // 16 bits a sample is refused on both routes.
    if (tags.bits == 16)
        return TiffCodec::ReadResult::Failed;
    const bool rgba = takesRgbaRoute(tags);
    // Four samples always give 32, the RGBA route otherwise 24, and the strip route the sample
    // width. For example 8-bit RGB gives 24, CMYK gives 32 and 4-bit grey gives 4.
    const int depth = tags.samples == 4 ? 32 : rgba ? 24 : tags.bits;
    if (!rgba && tags.samples > kMaxStripSamples)
        return TiffCodec::ReadResult::Failed;
    // Sides are checked against the limit before the casts to int.
    if (tags.width > PictureLimits::kMaxSide || tags.height > PictureLimits::kMaxSide
        || !image.create(static_cast<int>(tags.width), static_cast<int>(tags.height), depth))
        return TiffCodec::ReadResult::Failed;
    if (rgba) {
        // An RGBA failure reports Corrupted, which carries a notice for the user; a strip failure
        // reports plain Failed.
        if (!readThroughRgba(tiff, image)) {
            image.clear();
            return TiffCodec::ReadResult::Corrupted;
        }
    } else {
        if (depth <= 8)
            setStripColourTable(tiff, tags, image);
        if (!readStrips(tiff, tags, image)) {
            image.clear();
            return TiffCodec::ReadResult::Failed;
        }
    }
    // Runs after both routes, so rotations see the fully read picture.
    applyOrientation(tags.orientation, image);
    return TiffCodec::ReadResult::Read;
}

// Perceived brightness in whole numbers, to choose the 1-bit photometric value.
int brightness(const ColourEntry &entry)
{
    // Weights 30, 59 and 11 per hundred: white (255, 255, 255) gives 255 and pure blue gives 28.
    return (30 * entry.red + 59 * entry.green + 11 * entry.blue) / 100;
}

bool writeTags(TIFF *tiff, const RasterImage &image)
{
    const int depth = image.depth();
    // Bits per sample is depth/samples: 8 for 24, 32 and 8, and 1 for 1.
    const int samples = depth == 24 ? 3 : depth == 32 ? 4 : 1;
    int photometric = PHOTOMETRIC_RGB;
    // For 1 bit, whichever of the two entries is darker becomes bit value 0's meaning. For 8 bits
    // the only pictures write() accepts are grey, so MinIsBlack.
    if (depth == 1)
        photometric = brightness(image.colourTable()[0]) < brightness(image.colourTable()[1]) ? PHOTOMETRIC_MINISBLACK
                                                                                              : PHOTOMETRIC_MINISWHITE;
    else if (depth == 8)
        photometric = PHOTOMETRIC_MINISBLACK;
    const bool fax = depth == 1;
    // The && chain stops at the first tag libtiff refuses and reports false.
    bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width()))
        && TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height()))
        && TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples)
        && TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, depth / samples)
        && TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric)
        && TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG)
        && TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) && TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1)
        && TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) && TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 0.0)
        && TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 0.0) && TIFFSetField(tiff, TIFFTAG_XPOSITION, 96.0)
        && TIFFSetField(tiff, TIFFTAG_YPOSITION, 96.0) && TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0)
        && TIFFSetField(tiff, TIFFTAG_COMPRESSION, fax ? COMPRESSION_CCITTFAX3 : COMPRESSION_JPEG);
    if (ok && !fax)
        ok = TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, kJpegQuality)
            && TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kJpegRowsPerStrip);
    return ok;
}

bool writeRows(TIFF *tiff, const RasterImage &image)
{
    const int bytes = image.depth() / 8;
    // One stride-sized buffer is reused for every swapped row.
    std::vector<std::uint8_t> scratch(image.stride());
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t *row = image.row(y);
        // Depths 24 and 32 swap bytes 0 and 2 of each pixel, turning the picture's blue-first
        // order into TIFF's red-first; 1- and 8-bit rows go out unchanged.
        if (bytes >= 3) {
            std::memcpy(scratch.data(), row, image.stride());
            for (int x = 0; x < image.width(); ++x)
                std::swap(scratch[static_cast<std::size_t>(x * bytes)],
                          scratch[static_cast<std::size_t>(x * bytes + 2)]);
            row = scratch.data();
        }
        // Sample argument 0, since planes are contiguous.
        if (TIFFWriteScanline(tiff, const_cast<std::uint8_t *>(row), static_cast<std::uint32_t>(y), 0) < 0)
            return false;
    }
    return true;
}

} // namespace

TiffCodec::ReadResult TiffCodec::read(ByteView data, RasterImage &image)
{
    image.clear();
    // Set on every call, so libtiff messages go to stderr with the tool's prefix.
    installMessageHandlers();
    TiffMemoryStream stream(data);
    // "h": the header only; the first directory is selected below, so a file without one is told
    // apart from a file that is not a TIFF at all.
    TiffHandle tiff = openStream(stream, "rh");
    if (!tiff)
        return ReadResult::Failed;
    // Opening succeeded but directory 0 cannot be selected, so the file is a TIFF with no page.
    if (!TIFFSetDirectory(tiff.get(), 0))
        return ReadResult::NoPage;
    return readFirstPage(tiff.get(), image);
}

std::optional<std::string> TiffCodec::write(const RasterImage &image)
{
    const int depth = image.depth();
    // Refused: null, 16- and 4-bit pictures, and 8-bit pictures that are not grey.
    if (image.isNull() || depth == 16 || depth == 4 || (depth == 8 && !image.isGrey()))
        return std::nullopt;
    installMessageHandlers();
    std::string output;
    TiffMemoryStream stream(output);
    // The stream appends what libtiff writes into output.
    TiffHandle tiff = openStream(stream, "w");
    if (!tiff || !writeTags(tiff.get(), image) || !writeRows(tiff.get(), image))
        return std::nullopt;
    // Closing writes the directory.
    if (!TIFFFlush(tiff.get()))
        return std::nullopt;
    // The close must happen before output is returned, since it finishes the file in the string.
    tiff.reset();
    return output;
}

bool TiffCodec::readSize(ByteView data, int &width, int &height)
{
    installMessageHandlers();
    TiffMemoryStream stream(data);
    // Plain "r" reads the first directory while opening, so its tags are available at once.
    TiffHandle tiff = openStream(stream, "r");
    std::uint32_t w = 0, h = 0;
    if (!tiff || !TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &h)
        || w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void TiffCodec::installMessageHandlers()
{
    // Errors and warnings both print through printMessage.
    TIFFSetErrorHandler(printMessage);
    TIFFSetWarningHandler(printMessage);
}

} // namespace tool
