/*
 * Has an external converter at kConvert produce pictures in each format and depth from one PPM
 * source, then reads each with PictureFile. Its colours are compared with the converter's own raw
 * RGB decoding, exactly for lossless fixtures and within 3 otherwise. Each file is then copied
 * four times and Conversion runs modes 0 to 3 on the copies. The test checks output sizes, which
 * outputs exist given whether the size probe knows the format, that BMP conversion keeps pixels,
 * and that only 24-bit or grey pictures reach JPEG, all with no notifier message.
 */
#include "TestPictures.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Process.h"
#include "tool/Conversion.h"
#include "tool/Notifier.h"
#include "tool/formats/PictureFile.h"
#include "tool/raster/PixelReader.h"

#include <gtest/gtest.h>

using namespace tool;
using namespace tool::testing;

// Pictures made by another program (ImageMagick) in every format and depth the tool reads, taken
// through the four modes. The other program's own decoding is the reference for the pixels.
namespace {

// 720 × 540 exceeds the 700 × 525 page-fit bounds on both sides, so mode 1 must shrink a probed
// picture.
constexpr const char *kConvert = "/usr/bin/convert";
constexpr int kWidth = 720;
constexpr int kHeight = 540;

class SilentNotifier : public Notifier
{
public:
    // Only texts are kept, since the test needs just that none appear.
    void show(Icon, const std::string &, const std::string &text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

struct Fixture {
    const char *name;
    // The converter's options. The last item is prefixed to the output path: an output format such
    // as "BMP3:", or empty to go by the extension.
    std::vector<std::string> options;
    // The depth the tool's reader reports, not the file's: GIFs of 2 or 16 colours read as depth
    // 8.
    int depth;
    // Lossless fixtures must match the reference exactly; the others may differ by up to 3 per
    // channel.
    bool lossless;
    // The size probe knows the format, so modes 1 to 3 run.
    bool probed;
};

// Blocks of a few colours with some fine detail, so quantising to 2, 16 or 256 colours is exact
// enough and every coder meets both runs and changes.
std::string sourcePicture()
{
    // A binary PPM with 255 as the maximum sample, which the converter reads as the source of
    // every fixture.
    std::string ppm = "P6\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Blocks are 45 × 30 pixels and the colour steps diagonally through 12 values. Where
            // 7x + 3y is a multiple of 29, red and green become 255 and 0. At (45, 0) the block is
            // 1 and 315 leaves 25, so the pixel is 20, 238, 53.
            const int block = (x / 45 + y / 30) % 12;
            const bool dot = (x * 7 + y * 3) % 29 == 0;
            ppm.push_back(static_cast<char>(dot ? 255 : block * 20));
            ppm.push_back(static_cast<char>(dot ? 0 : 255 - block * 17));
            ppm.push_back(static_cast<char>((block * 53) % 256));
        }
    return ppm;
}

// Reads colours through PixelReader, top row first, in red-green-blue order to match the
// converter's rgb: output byte for byte.
std::string rgbOf(const RasterImage &image)
{
    const PixelReader reader(image);
    std::string rgb;
    rgb.reserve(static_cast<std::size_t>(image.width() * image.height() * 3));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const ColourEntry colour = reader.colourAt(image.row(y), x);
            rgb.push_back(static_cast<char>(colour.red));
            rgb.push_back(static_cast<char>(colour.green));
            rgb.push_back(static_cast<char>(colour.blue));
        }
    return rgb;
}

// 256 on a size mismatch, above any tolerance, so a wrong size always fails.
int largestRgbDifference(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(static_cast<std::uint8_t>(a[i]) - static_cast<std::uint8_t>(b[i])));
    return largest;
}

class IndependentFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto made = platform::PrivateTempFolder::create("quib-tool-independent-");
        ASSERT_TRUE(made);
        temp.emplace(std::move(*made));
        ASSERT_TRUE(writeFile(at("source.ppm"), sourcePicture()));
    }
    std::string at(const std::string &name) const { return temp->path() + "/" + name; }

    // Success means the converter exited with status 0.
    bool convert(std::vector<std::string> arguments) { return platform::runAndWait(kConvert, arguments) == 0; }

    std::optional<RasterImage> readOurs(const std::string &name)
    {
        const std::string bytes = readFile(at(name));
        RasterImage image;
        if (!PictureFile::read(name, view(bytes), image).read)
            return std::nullopt;
        return image;
    }

    // The converter applies the file's orientation and writes 8-bit raw RGB to reference.rgb,
    // which each call overwrites.
    std::string theirRgb(const std::string &name)
    {
        EXPECT_TRUE(convert({ at(name), "-auto-orient", "-depth", "8", "rgb:" + at("reference.rgb") }));
        return readFile(at("reference.rgb"));
    }

    std::optional<platform::PrivateTempFolder> temp;
    SilentNotifier notifier;
};

} // namespace

TEST_F(IndependentFilesTest, EveryFormatAndDepthReadsAndConvertsThroughAllModes)
{
    const Fixture fixtures[] = {
        { "bmp1.bmp", { "-type", "Palette", "-colors", "2", "BMP3:" }, 1, true, true },
        { "bmp4.bmp", { "-type", "Palette", "-colors", "16", "-compress", "None", "BMP3:" }, 4, true, true },
        { "bmp8.bmp", { "-type", "Palette", "-colors", "200", "-compress", "None", "BMP3:" }, 8, true, true },
        { "bmp16.bmp", { "-define", "bmp:subtype=RGB565", "" }, 16, true, true },
        { "bmp24.bmp", { "-type", "TrueColor", "BMP3:" }, 24, true, true },
        { "bmp32.bmp", { "-alpha", "set", "BMP:" }, 32, true, true },
        { "gif1.gif", { "-colors", "2", "" }, 8, true, true },
        { "gif4.gif", { "-colors", "16", "" }, 8, true, true },
        { "gif8.gif", { "-colors", "200", "-interlace", "GIF", "" }, 8, true, true },
        { "pcx8.pcx", { "-type", "Palette", "" }, 8, true, false },
        { "pcx24.pcx", { "-type", "TrueColor", "" }, 24, true, false },
        // ImageMagick labels a TGA with the picture's orientation and keeps the rows as they are.
        { "tga8.tga", { "-orient", "TopLeft", "-type", "Palette", "" }, 8, true, false },
        { "tgagrey.tga", { "-orient", "TopLeft", "-type", "Grayscale", "-compress", "RLE", "" }, 8, true, false },
        { "tga24.tga",
          { "-flip", "-orient", "BottomLeft", "-type", "TrueColor", "-compress", "RLE", "" },
          24,
          true,
          false },
        { "tga32.tga", { "-orient", "TopLeft", "-alpha", "set", "" }, 32, true, false },
        { "png8.png", { "-type", "Palette", "PNG8:" }, 8, true, true },
        { "pnggrey.png", { "-type", "Grayscale", "" }, 8, true, true },
        { "png24.png", { "PNG24:" }, 24, true, true },
        { "png32.png", { "PNG32:" }, 32, true, true },
        { "tif1.tif", { "-monochrome", "-compress", "Fax", "" }, 1, true, true },
        { "tif24.tif", { "-type", "TrueColor", "-compress", "JPEG", "" }, 24, false, true },
        { "jpg24.jpg", { "-quality", "90", "" }, 24, false, true },
        { "jpggrey.jpg", { "-type", "Grayscale", "" }, 8, false, true },
    };
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const std::string name = fixture.name;
        std::vector<std::string> arguments { at("source.ppm") };
        // Passes all options but the last, then the last glued to the output path. "BMP3:" thus
        // selects that format and "" leaves it to the extension.
        arguments.insert(arguments.end(), fixture.options.begin(), fixture.options.end() - 1);
        arguments.push_back(fixture.options.back() + at(name));
        ASSERT_TRUE(convert(arguments));

        const auto read = readOurs(name);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width(), kWidth);
        EXPECT_EQ(read->height(), kHeight);
        EXPECT_EQ(read->depth(), fixture.depth);
        const int tolerance = fixture.lossless ? 0 : 3;
        // rgbOf and the reference share size and order, so any one channel value off by more than
        // the tolerance fails.
        EXPECT_LE(largestRgbDifference(rgbOf(*read), theirRgb(name)), tolerance);

        const std::string stem = name.substr(0, name.size() - 4);
        // One copy per mode, named stem-mode.ext, so each mode starts from the untouched fixture.
        for (const char *mode : { "0", "1", "2", "3" })
            ASSERT_TRUE(platform::copyFile(at(name), at(stem + "-" + mode + name.substr(name.size() - 4))));
        const std::string extension = name.substr(name.size() - 4);
        Conversion conversion(notifier);
        // One Conversion serves all four requests.
        for (const char *mode : { "0", "1", "2", "3" })
            conversion.run(ToolRequest::parse(at(stem + "-" + mode + extension) + "/" + mode));
        EXPECT_TRUE(notifier.shown.empty());

        const auto cover = readOurs(stem + "-0" + extension);
        ASSERT_TRUE(cover);
        EXPECT_EQ(cover->width(), 350);
        EXPECT_EQ(cover->height(), 525);

        const auto page = readOurs(stem + "-1" + extension);
        ASSERT_TRUE(page);
        // Unprobed formats skip mode 1 silently and keep 720 × 540, while probed ones are clamped
        // to 700 × 525.
        EXPECT_EQ(page->width(), fixture.probed ? 700 : kWidth);
        EXPECT_EQ(page->height(), fixture.probed ? 525 : kHeight);

        const auto bmp = readOurs(stem + "-2.bmp");
        // For BMP fixtures the converted name is the copy itself; for unprobed formats no BMP
        // appears at all.
        EXPECT_EQ(bmp.has_value(), fixture.probed);
        // A bit-field picture comes out of the resample as 5-5-5, so only plain ones keep every bit.
        if (bmp && fixture.lossless && fixture.depth != 16) {
            EXPECT_TRUE(rgbOf(*bmp) == rgbOf(*read)) << "converting to BMP keeps every pixel";
        }
        // The JPEG writer takes 24-bit and grey pictures only.
        const bool jpegWritable = fixture.depth == 24 || (fixture.depth == 8 && read->isGrey());
        const auto jpeg = readOurs(stem + "-3.jpg");
        EXPECT_EQ(jpeg.has_value(), fixture.probed && jpegWritable);
        if (jpeg) {
            // Mode 3 converts without resizing, so the JPEG keeps the source size.
            EXPECT_EQ(jpeg->width(), kWidth);
            EXPECT_EQ(jpeg->height(), kHeight);
        }
    }
}
