#pragma once

#include "tool/formats/ByteReader.h"
#include "tool/formats/PictureFormat.h"
#include "tool/formats/PictureSize.h"

#include <optional>
#include <string>

namespace tool {

class RasterImage;

// Reads and writes picture files through the codec their extension selects.
class PictureFile
{
public:
    struct ReadOutcome {
        bool read = false;
        // A message the format itself shows besides the read failure (the two TIFF messages).
        std::string notice;
    };

    // Decodes the file's bytes with the reader of the path's extension. With fitTo the reader may
    // hand back the picture already resampled to that size (JPEG does); the pixels are the same.
    static ReadOutcome read(const std::string &path, ByteView data, RasterImage &image,
                            const std::optional<PictureSize> &fitTo = {});

    // The file's bytes as the writer of the path's extension makes them; nothing when the format
    // is unknown or the writer refuses the picture.
    static std::optional<std::string> encode(const std::string &path, const RasterImage &image);

    // Encodes, then replaces the file only when the whole new file is written (beside it, then
    // renamed over it); a refused picture or a failed write leaves any existing file untouched.
    static bool write(const std::string &path, const RasterImage &image);
};

} // namespace tool
