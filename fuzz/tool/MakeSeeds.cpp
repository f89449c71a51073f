// Writes seed pictures for the image tool's fuzz targets, one folder per reader, made with the
// same generators and writers the tests use.
#include "tool/formats/BmpCodec.h"
#include "tool/formats/GifCodec.h"
#include "tool/formats/PcxCodec.h"
#include "tool/formats/PngCodec.h"
#include "tool/formats/TgaCodec.h"
#include "tool/formats/TiffCodec.h"
#include "tool/tests/TestPictures.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace tool;
using namespace tool::testing;

namespace {

void save(const std::string &folder, const std::string &name, const std::optional<std::string> &bytes)
{
    // Writers that return nothing for a picture produce no seed, and no folder is created for that
    // seed.
    if (!bytes)
        return;
    std::filesystem::create_directories(folder);
    writeFile(folder + "/" + name, *bytes);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED-FOLDER\n", argv[0]);
        return 1;
    }
    const std::string root = argv[1];
    // Each bit depth gives one seed per writer, named after the depth, so every reader folder
    // holds the same set of names.
    for (int depth : { 1, 4, 8, 16, 24, 32 }) {
        const RasterImage image = patterned(13, 7, depth);
        const std::string name = std::to_string(depth);
        save(root + "/bmp", name, BmpCodec::write(image));
        save(root + "/gif", name, GifCodec::write(image));
        save(root + "/pcx", name, PcxCodec::write(image));
        save(root + "/tga", name, TgaCodec::write(image));
        save(root + "/png", name, PngCodec::write(image));
        // The TIFF seed comes from a separate picture made with the extra flag set, while the
        // other writers share one image.
        const RasterImage grey = patterned(13, 7, depth, true);
        save(root + "/tiff", name, TiffCodec::write(grey));
        // The probe folder gets a BMP copy with an extension in its name, beside the per-format
        // seeds written below.
        save(root + "/probe", name + ".bmp", BmpCodec::write(image));
    }
    // JPEG seeds come from makeJpeg with different argument sets, since no JPEG writer is used
    // here.
    save(root + "/jpeg", "420", makeJpeg(40, 24));
    save(root + "/jpeg", "444-progressive", makeJpeg(33, 17, 1, 90, true));
    save(root + "/jpeg", "grey", makeJpeg(16, 16, 1, 90, false, true));
    save(root + "/probe", "jpeg", makeJpeg(40, 24));
    save(root + "/probe", "png", PngCodec::write(patterned(5, 5, 24)));
    save(root + "/probe", "gif", GifCodec::write(patterned(5, 5, 8)));
    save(root + "/probe", "tiff", TiffCodec::write(patterned(5, 5, 24)));
    return 0;
}
