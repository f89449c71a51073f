/*
 * Carries out one ToolRequest. run dispatches on the mode character, and pageFit and convert first
 * learn the picture's size from its header through probeFile. resampleAndWrite then maps the file,
 * lets PictureFile read it at the target size, resamples where the size or compression still
 * differ, and writes to the given output.
 */
#include "tool/Conversion.h"

#include "tool/Notifier.h"
#include "tool/formats/MappedFile.h"
#include "tool/formats/PictureFile.h"
#include "tool/formats/SizeProbe.h"
#include "tool/raster/RasterImage.h"

namespace tool {

namespace {

std::optional<PictureSize> probeFile(const std::string &path)
{
    // A file that cannot be mapped gives no size, so pageFit and convert stop there without a
    // message.
    const auto file = MappedFile::open(path);
    if (!file)
        return std::nullopt;
    return SizeProbe::probe(file->bytes());
}

} // namespace

void Conversion::run(const ToolRequest &request)
{
    if (request.mode == "0")
        coverFit(request.path);
    else if (request.mode == "1")
        pageFit(request.path);
    else if (request.mode == "2")
        convert(request.path, ".bmp");
    else if (request.mode == "3")
        convert(request.path, ".jpg");
}

std::optional<PictureSize> Conversion::pageFitTarget(PictureSize size)
{
    // Example: 1000 × 400 becomes 700 × 400, and 900 × 800 becomes 700 × 525; the sides are
    // clamped one by one, not scaled together.
    if (size.width > kPageLimit.width)
        return PictureSize { kPageLimit.width, std::min(size.height, kPageLimit.height) };
    // Example: 600 × 800 becomes 600 × 525; 700 × 525 itself fits and gives nothing.
    if (size.height > kPageLimit.height)
        return PictureSize { size.width, kPageLimit.height };
    return std::nullopt;
}

std::string Conversion::convertedPath(const std::string &path, const char *extension)
{
    // Example: "a/b.png" with ".jpg" gives "a/b.jpg"; a path under four characters is replaced by
    // the extension alone.
    const std::size_t kept = path.size() >= 4 ? path.size() - 4 : 0;
    return path.substr(0, kept) + extension;
}

void Conversion::coverFit(const std::string &path)
{
    resampleAndWrite(path, path, kCoverSize);
}

void Conversion::pageFit(const std::string &path)
{
    const auto size = probeFile(path);
    if (!size)
        return;
    const auto target = pageFitTarget(*size);
    if (!target)
        return;
    resampleAndWrite(path, path, *target);
}

void Conversion::convert(const std::string &path, const char *extension)
{
    const auto size = probeFile(path);
    if (!size)
        return;
    resampleAndWrite(path, convertedPath(path, extension), *size);
}

void Conversion::resampleAndWrite(const std::string &path, const std::string &output, PictureSize size)
{
    RasterImage image;
    PictureFile::ReadOutcome outcome;
    if (auto file = MappedFile::open(path))
        outcome = PictureFile::read(path, file->bytes(), image, size);
    // The reader's own notice, if any, is shown before the fixed read-failure message.
    if (!outcome.read) {
        if (!outcome.notice.empty())
            m_notifier.show(Notifier::Icon::None, kFormatMessageCaption, outcome.notice);
        m_notifier.show(Notifier::Icon::Information, kReadFailureCaption, kReadFailureText);
        return;
    }
    const bool sameSize = image.width() == size.width && image.height() == size.height;
    // A picture that cannot be resampled (no memory) is not written at the wrong size.
    if ((!sameSize || image.compression() != RasterImage::kPlain) && !image.resample(size.width, size.height))
        return;
    PictureFile::write(output, image);
}

} // namespace tool
