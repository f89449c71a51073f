#pragma once

#include "tool/formats/ByteReader.h"
#include "tool/formats/PictureSize.h"

#include <optional>
#include <string>

namespace tool {

class RasterImage;

// JPEG through libjpeg-turbo's libjpeg 6b interface. Grey files read as 8-bit grey pictures,
// colour files as 24-bit, four-component (CMYK) files as 32-bit.
class JpegCodec
{
public:
    static constexpr int kQuality = 85;

    // Reads the whole picture. With fitTo, the picture comes out already resampled to that size:
    // rows are decoded one at a time, the rows the nearest-neighbour map drops are skipped
    // without being converted, and the pixels equal a full read followed by resample().
    static bool read(ByteView data, RasterImage &image, const std::optional<PictureSize> &fitTo = {});

    // The size from the headers alone (up to the first scan), without decoding; the size probe
    // uses it.
    static std::optional<PictureSize> readSize(ByteView data);

    // 24-bit pictures and 8-bit pictures with a grey table only; others are refused.
    static std::optional<std::string> write(const RasterImage &image, int quality = kQuality);
};

} // namespace tool
