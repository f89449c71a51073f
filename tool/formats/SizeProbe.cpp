/*
 * Gives a picture's size from its first bytes, not its name. A JPEG signature (FF D8 FF) goes to
 * JpegCodec and a TIFF byte-order header ("II" 42 0 or "MM" 0 42) to TiffCodec. Everything else is
 * passed to the stb_image header reader. Empty input and input longer than INT_MAX bytes get no
 * answer, because stb takes an int length.
 */
#include "tool/formats/SizeProbe.h"

#include "tool/formats/JpegCodec.h"
#include "tool/formats/StbImageInfo.h"
#include "tool/formats/TiffCodec.h"

#include <climits>

namespace tool {

namespace {

bool looksLikeJpeg(ByteView data)
{
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool looksLikeTiff(ByteView data)
{
    return data.size() >= 4
        && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0)
            || (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42));
}

} // namespace

std::optional<PictureSize> SizeProbe::probe(ByteView data)
{
    if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    if (looksLikeJpeg(data))
        return JpegCodec::readSize(data);
    PictureSize size;
    if (looksLikeTiff(data)) {
        if (TiffCodec::readSize(data, size.width, size.height))
            return size;
        // A file that looks like TIFF but fails libtiff is not retried with stb_image.
        return std::nullopt;
    }
    if (stbImageInfo(data.data(), static_cast<int>(data.size()), &size.width, &size.height))
        return size;
    return std::nullopt;
}

} // namespace tool
