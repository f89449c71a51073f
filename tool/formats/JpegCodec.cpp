#include "tool/formats/JpegCodec.h"

#include "tool/raster/NearestNeighbourMap.h"
#include "tool/raster/PictureLimits.h"
#include "tool/raster/RasterImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

// libjpeg reports fatal errors through error_exit, which here jumps back to the function that
// made the call. Every function that calls into the library sets its own jump point and holds no
// C++ object whose destructor a jump would skip; buffers are made before, by the caller.

namespace tool {

namespace {

// Progressive files can hold any number of scans, each a full pass over the coefficients; real
// encoders write about ten.
constexpr int kMaxScans = 100;
constexpr long kMaxDecoderMemory = 768l * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "tool: jpeg: %s\n", message);
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void printWarning(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "tool: jpeg: %s\n", message);
}

void limitScans(j_common_ptr info)
{
    auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->is_decompressor && decompress->input_scan_number > kMaxScans) {
        std::fprintf(stderr, "tool: jpeg: more than %d scans\n", kMaxScans);
        std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
    }
}

jpeg_error_mgr *installErrors(ErrorManager &errors)
{
    jpeg_error_mgr *base = jpeg_std_error(&errors.base);
    base->error_exit = jumpBack;
    base->output_message = printWarning;
    return base;
}

struct Decoder {
    jpeg_decompress_struct info {};
    ErrorManager errors {};
    jpeg_progress_mgr progress {};

    Decoder() { info.err = installErrors(errors); }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;
};

// Past the end the memory source hands out an end-of-image marker, so a truncated file ends
// cleanly with the rest of the picture as the library leaves it.
bool readHeaderOnly(Decoder &decoder, ByteView data)
{
    jpeg_decompress_struct &info = decoder.info;
    if (setjmp(decoder.errors.jump))
        return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && info.image_width > 0 && info.image_height > 0;
}

bool startDecoding(Decoder &decoder, ByteView data)
{
    if (!readHeaderOnly(decoder, data))
        return false;
    jpeg_decompress_struct &info = decoder.info;
    if (setjmp(decoder.errors.jump))
        return false;
    // The scan limit counts from here: reading the header has begun no scan yet.
    decoder.progress.progress_monitor = limitScans;
    info.progress = &decoder.progress;
    if (info.jpeg_color_space == JCS_UNKNOWN)
        return false;
    // Three components come out in the picture's blue-green-red order directly.
    if (info.out_color_space == JCS_RGB)
        info.out_color_space = JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&info);
    const int depth = 8 * info.out_color_components;
    if (!PictureLimits::accepts(info.output_width, info.output_height, depth))
        return false;
    jpeg_start_decompress(&info);
    return true;
}

bool decodeAllRows(Decoder &decoder, RasterImage &image)
{
    jpeg_decompress_struct &info = decoder.info;
    if (setjmp(decoder.errors.jump))
        return false;
    JSAMPROW rows[4];
    while (info.output_scanline < info.output_height) {
        const int first = static_cast<int>(info.output_scanline);
        const int count = std::min<int>(4, static_cast<int>(info.output_height) - first);
        for (int i = 0; i < count; ++i)
            rows[i] = image.row(first + i);
        jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Decodes only the rows the map picks; the rest are skipped, and once the last picked row is
// out the decompression is abandoned, so the bottom of a shrunk picture is never decoded.
bool decodePickedRows(Decoder &decoder, RasterImage &image, const std::vector<int> &columns, JSAMPROW sourceRow)
{
    jpeg_decompress_struct &info = decoder.info;
    if (setjmp(decoder.errors.jump))
        return false;
    const int sourceHeight = static_cast<int>(info.output_height);
    int decodedRow = -1;
    for (int y = 0; y < image.height(); ++y) {
        const int wanted = NearestNeighbourMap::sourceIndex(y, sourceHeight, image.height());
        if (wanted == decodedRow) {
            std::memcpy(image.row(y), image.row(y - 1), image.stride());
            continue;
        }
        const auto skip = static_cast<JDIMENSION>(wanted) - info.output_scanline;
        if (skip > 0 && jpeg_skip_scanlines(&info, skip) != skip)
            return false;
        jpeg_read_scanlines(&info, &sourceRow, 1);
        NearestNeighbourMap::stretchRow(sourceRow, image.row(y), columns, image.depth());
        decodedRow = wanted;
    }
    jpeg_abort_decompress(&info);
    return true;
}

// CMYK files come out as C, M, Y, K; the picture keeps the first and third bytes swapped, like
// its blue-green-red pixels.
void swapFirstAndThirdBytes(RasterImage &image)
{
    if (image.depth() != 32)
        return;
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t *pixel = image.row(y);
        for (int x = 0; x < image.width(); ++x, pixel += 4)
            std::swap(pixel[0], pixel[2]);
    }
}

struct Encoder {
    jpeg_compress_struct info {};
    ErrorManager errors {};
    unsigned char *buffer = nullptr;
    unsigned long size = 0;

    Encoder() { info.err = installErrors(errors); }
    ~Encoder()
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    Encoder(const Encoder &) = delete;
    Encoder &operator=(const Encoder &) = delete;
};

bool encode(Encoder &encoder, const RasterImage &image, int quality)
{
    jpeg_compress_struct &info = encoder.info;
    if (setjmp(encoder.errors.jump))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &encoder.buffer, &encoder.size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = image.depth() / 8;
    info.in_color_space = image.depth() == 24 ? JCS_EXT_BGR : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library only reads the rows it is handed.
        JSAMPROW row = const_cast<JSAMPROW>(image.row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool JpegCodec::read(ByteView data, RasterImage &image, const std::optional<PictureSize> &fitTo)
{
    image.clear();
    Decoder decoder;
    if (!startDecoding(decoder, data))
        return false;
    const int width = static_cast<int>(decoder.info.output_width);
    const int height = static_cast<int>(decoder.info.output_height);
    const int depth = 8 * decoder.info.output_components;
    const bool fitWhileReading
        = fitTo && fitTo->width > 0 && fitTo->height > 0 && (fitTo->width != width || fitTo->height != height);
    const PictureSize size = fitWhileReading ? *fitTo : PictureSize { width, height };
    if (!image.create(size.width, size.height, depth))
        return false;

    bool decoded = false;
    if (fitWhileReading) {
        const std::vector<int> columns = NearestNeighbourMap::build(width, size.width);
        std::vector<std::uint8_t> sourceRow(static_cast<std::size_t>(width) * static_cast<std::size_t>(depth / 8));
        decoded = decodePickedRows(decoder, image, columns, sourceRow.data());
    } else {
        decoded = decodeAllRows(decoder, image);
    }
    if (!decoded) {
        image.clear();
        return false;
    }
    swapFirstAndThirdBytes(image);
    return true;
}

std::optional<PictureSize> JpegCodec::readSize(ByteView data)
{
    Decoder decoder;
    if (!readHeaderOnly(decoder, data))
        return std::nullopt; // libjpeg refuses sides above 65500, so both fit an int
    return PictureSize { static_cast<int>(decoder.info.image_width), static_cast<int>(decoder.info.image_height) };
}

std::optional<std::string> JpegCodec::write(const RasterImage &image, int quality)
{
    const bool accepted = image.depth() == 24 || (image.depth() == 8 && image.isGrey());
    if (image.isNull() || !accepted)
        return std::nullopt;
    Encoder encoder;
    if (!encode(encoder, image, quality))
        return std::nullopt;
    return std::string(reinterpret_cast<const char *>(encoder.buffer), encoder.size);
}

} // namespace tool
