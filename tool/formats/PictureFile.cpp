#include "tool/formats/PictureFile.h"

#include "platform/FileSystem.h"
#include "tool/formats/BmpCodec.h"
#include "tool/formats/GifCodec.h"
#include "tool/formats/JpegCodec.h"
#include "tool/formats/PcxCodec.h"
#include "tool/formats/PngCodec.h"
#include "tool/formats/TgaCodec.h"
#include "tool/formats/TiffCodec.h"
#include "tool/raster/RasterImage.h"

namespace tool {

namespace {

constexpr const char *kTiffNoPage = "This TIFF file not include page";
constexpr const char *kTiffCorrupted = "Corrupted TIFF file!";

PictureFile::ReadOutcome readTiff(ByteView data, RasterImage &image)
{
    switch (TiffCodec::read(data, image)) {
    case TiffCodec::ReadResult::Read:
        return { true, {} };
    case TiffCodec::ReadResult::NoPage:
        return { false, kTiffNoPage };
    case TiffCodec::ReadResult::Corrupted:
        return { false, kTiffCorrupted };
    case TiffCodec::ReadResult::Failed:
        break;
    }
    return { false, {} };
}

} // namespace

PictureFile::ReadOutcome PictureFile::read(const std::string &path, ByteView data, RasterImage &image,
                                           const std::optional<PictureSize> &fitTo)
{
    image.clear();
    switch (formatForPath(path)) {
    case PictureFormat::Bmp:
        return { BmpCodec::read(data, image), {} };
    case PictureFormat::Jpeg:
        return { JpegCodec::read(data, image, fitTo), {} };
    case PictureFormat::Png:
        return { PngCodec::read(data, image), {} };
    case PictureFormat::Tiff:
        return readTiff(data, image);
    case PictureFormat::Pcx:
        return { PcxCodec::read(data, image), {} };
    case PictureFormat::Gif:
        return { GifCodec::read(data, image), {} };
    case PictureFormat::Tga:
        return { TgaCodec::read(data, image), {} };
    case PictureFormat::Unknown:
        break;
    }
    return {};
}

std::optional<std::string> PictureFile::encode(const std::string &path, const RasterImage &image)
{
    if (image.isNull())
        return std::nullopt;
    switch (formatForPath(path)) {
    case PictureFormat::Bmp:
        return BmpCodec::write(image);
    case PictureFormat::Jpeg:
        return JpegCodec::write(image);
    case PictureFormat::Png:
        return PngCodec::write(image);
    case PictureFormat::Tiff:
        return TiffCodec::write(image);
    case PictureFormat::Pcx:
        return PcxCodec::write(image);
    case PictureFormat::Gif:
        return GifCodec::write(image);
    case PictureFormat::Tga:
        return TgaCodec::write(image);
    case PictureFormat::Unknown:
        break;
    }
    return std::nullopt;
}

bool PictureFile::write(const std::string &path, const RasterImage &image)
{
    // The bytes go to a temporary file beside the target, renamed over it only when
    // completely written, so a failed write leaves the old file as it was. No fsync: the
    // tool writes one working copy per picture, the rename alone keeps the target whole,
    // and waiting for the disk would cost 15 to 50 ms a picture.
    const auto bytes = encode(path, image);
    return bytes && platform::writeFileAtomically(path, *bytes, platform::Flush::Later);
}

} // namespace tool
