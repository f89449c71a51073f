// libFuzzer entry for one picture reader, chosen when compiling (QUIB_FUZZ_BMP, ...). Every
// reader must end with a picture or a clean failure, and a picture it read must resample as
// the conversion modes do. The libraries' messages go to standard error:
// run with -close_fd_mask=2 to keep them out of the fuzzer's own output.
#include "tool/formats/BmpCodec.h"
#include "tool/formats/GifCodec.h"
#include "tool/formats/JpegCodec.h"
#include "tool/formats/PcxCodec.h"
#include "tool/formats/PngCodec.h"
#include "tool/formats/SizeProbe.h"
#include "tool/formats/TgaCodec.h"
#include "tool/formats/TiffCodec.h"
#include "tool/raster/RasterImage.h"

#include <cstdint>

namespace {

constexpr long long kMaxFuzzPixels = 1 << 20;

bool readPicture(tool::ByteView data, tool::RasterImage &image)
{
#if defined(QUIB_FUZZ_BMP)
    return tool::BmpCodec::read(data, image);
#elif defined(QUIB_FUZZ_GIF)
    return tool::GifCodec::read(data, image);
#elif defined(QUIB_FUZZ_PCX)
    return tool::PcxCodec::read(data, image);
#elif defined(QUIB_FUZZ_TGA)
    return tool::TgaCodec::read(data, image);
#elif defined(QUIB_FUZZ_JPEG)
    // A few kilobytes can declare a picture of 128 megapixels, which the product decodes (slowly,
    // within its limits); the fuzzer skips those to keep its pace, as libjpeg-turbo's own does.
    const auto size = tool::JpegCodec::readSize(data);
    if (!size || static_cast<long long>(size->width) * size->height > kMaxFuzzPixels)
        return false;
    // Both the whole read and the read that fits while decoding, as the conversion modes use them.
    tool::RasterImage fitted;
    tool::JpegCodec::read(data, fitted, tool::PictureSize { 35, 52 });
    return tool::JpegCodec::read(data, image);
#elif defined(QUIB_FUZZ_PNG)
    return tool::PngCodec::read(data, image);
#elif defined(QUIB_FUZZ_TIFF)
    return tool::TiffCodec::read(data, image) == tool::TiffCodec::ReadResult::Read;
#elif defined(QUIB_FUZZ_PROBE)
    (void)image;
    (void)tool::SizeProbe::probe(data);
    return false;
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    tool::RasterImage image;
    if (!readPicture({ data, size }, image))
        return 0;
    image.resample(17, 9);
    return 0;
}
