#pragma once

#include <string_view>

namespace tool {

// The format table: a picture file's format is chosen by its extension alone, the part of the
// file name from its last "." on, compared without regard to case. The codes are the ones the
// format table has always used.
enum class PictureFormat {
    Unknown = 0,
    Bmp = 1,
    Pcx = 2,
    Jpeg = 4,
    Gif = 8,
    Tga = 16,
    Tiff = 32,
    Png = 64,
};

PictureFormat formatForPath(std::string_view path);

} // namespace tool
