/*
 * Maps a path to a picture format by its extension alone. The text after the last "." of the name
 * that platform::fileName returns is lower-cased and looked up in a fixed table. For example
 * "Photo.JPG" gives ".jpg", which is Jpeg. "notes.txt", "a.tar.gz" and a name with no dot give
 * Unknown.
 */
#include "tool/formats/PictureFormat.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tool {

namespace {

struct Extension {
    std::string_view text;
    PictureFormat format;
};

// Only these spellings are known. ".tif" is listed and ".tiff" is not, so a ".tiff" name comes
// back Unknown.
constexpr Extension kExtensions[] = {
    { ".bmp", PictureFormat::Bmp },   { ".pcx", PictureFormat::Pcx }, { ".jpg", PictureFormat::Jpeg },
    { ".jpeg", PictureFormat::Jpeg }, { ".gif", PictureFormat::Gif }, { ".tga", PictureFormat::Tga },
    { ".tif", PictureFormat::Tiff },  { ".png", PictureFormat::Png },
};

} // namespace

PictureFormat formatForPath(std::string_view path)
{
    const std::string name = platform::fileName(path);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return PictureFormat::Unknown;
    std::string extension = name.substr(dot);
    // The bytes go through unsigned char before tolower, so bytes above 127 are passed as valid
    // values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Extension &known : kExtensions) {
        if (extension == known.text)
            return known.format;
    }
    return PictureFormat::Unknown;
}

} // namespace tool
