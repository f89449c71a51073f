/*
 * Drives Conversion end to end on real files in a private temporary folder. ToolRequest::parse
 * splits an argument into path and mode: mode 0 stretches to 350 × 525, mode 1 clamps to 700 × 525
 * when needed, and modes 2 and 3 write a BMP or JPEG beside the input. Failures surface through a
 * recording notifier. Each test writes its pictures with the tool's own encoders, runs requests,
 * then reads results back with PictureFile to check sizes, bytes and messages.
 */
#include "tool/Conversion.h"
#include "TestPictures.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"
#include "tool/Notifier.h"
#include "tool/formats/PictureFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tool;
using namespace tool::testing;

namespace {

// Keeps every message instead of showing it, so tests can check icon, caption, text and their
// order.
class RecordingNotifier : public Notifier
{
public:
    void show(Icon icon, const std::string &caption, const std::string &text) override
    {
        messages.push_back({ icon, caption, text });
    }
    struct Message {
        Icon icon;
        std::string caption;
        std::string text;
    };
    std::vector<Message> messages;
};

class ConversionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own folder, so entry counts in it see only that test's files.
        auto made = platform::PrivateTempFolder::create("quib-tool-test-");
        ASSERT_TRUE(made);
        temp.emplace(std::move(*made));
    }
    std::string at(const std::string &name) const { return temp->path() + "/" + name; }

    // A fresh Conversion for each request, all sharing the one notifier.
    void run(const std::string &argument) { Conversion(notifier).run(ToolRequest::parse(argument)); }

    // Writes a picture of the given size with our own writer of the name's format.
    void makePicture(const std::string &name, int width, int height, int depth = 24)
    {
        // PictureFile is handed the name, so the name's extension decides which encoder writes the
        // file.
        const auto bytes = PictureFile::encode(name, patterned(width, height, depth, depth == 8));
        ASSERT_TRUE(bytes) << name;
        ASSERT_TRUE(writeFile(at(name), *bytes));
    }

    // Reads back in the format the name implies and yields nullopt when that fails, so a missing
    // or unreadable output compares unequal to any size.
    std::optional<PictureSize> sizeOf(const std::string &name)
    {
        const std::string bytes = readFile(at(name));
        RasterImage image;
        if (!PictureFile::read(name, view(bytes), image).read)
            return std::nullopt;
        return PictureSize { image.width(), image.height() };
    }

    // True only when the last message has the read-failure text and caption with the Information
    // icon; earlier messages are not looked at.
    bool readFailureShown() const
    {
        return !notifier.messages.empty() && notifier.messages.back().text == Conversion::kReadFailureText
            && notifier.messages.back().caption == Conversion::kReadFailureCaption
            && notifier.messages.back().icon == Notifier::Icon::Information;
    }

    std::optional<platform::PrivateTempFolder> temp;
    RecordingNotifier notifier;
};

} // namespace

TEST(ToolRequestTest, CutsAtTheLastSlash)
{
    // The path is everything before the last slash, and the mode is the single character after it.
    // "x.jpg/1abc" gives mode 1 and "x.jpg/" an empty mode. With no slash the path is empty and
    // the mode is the first character, so "x.jpg" gives "x". Spaces and quotes stay in the path.
    const struct {
        const char *argument, *path, *mode;
    } cases[] = {
        { "/w/modify/quib3.jpg/1", "/w/modify/quib3.jpg", "1" },
        { "x.jpg/1abc", "x.jpg", "1" },
        { "x.jpg/", "x.jpg", "" },
        { "x.jpg", "", "x" },
        { "1", "", "1" },
        { "", "", "" },
        { " \"a b.jpg\" /0", " \"a b.jpg\" ", "0" },
    };
    for (const auto &c : cases) {
        const ToolRequest request = ToolRequest::parse(c.argument);
        EXPECT_EQ(request.path, c.path) << c.argument;
        EXPECT_EQ(request.mode, c.mode) << c.argument;
    }
}

TEST(ToolRequestTest, PageFitTargets)
{
    // Each side is clamped on its own to 700 × 525 without keeping the aspect, so 1400 × 700
    // becomes 700 × 525. Nothing is returned when both sides already fit.
    const struct {
        PictureSize size;
        std::optional<PictureSize> target;
    } cases[] = {
        { { 800, 400 }, PictureSize { 700, 400 } },
        { { 1400, 700 }, PictureSize { 700, 525 } },
        { { 600, 900 }, PictureSize { 600, 525 } },
        { { 700, 525 }, std::nullopt },
        { { 1, 1 }, std::nullopt },
        { { 701, 1 }, PictureSize { 700, 1 } },
        { { 700, 526 }, PictureSize { 700, 525 } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Conversion::pageFitTarget(c.size), c.target) << c.size.width << "x" << c.size.height;
    // The last four characters are dropped and the extension appended: "p.jpeg" loses "jpeg" and
    // becomes "p..jpg", and "a" becomes just ".bmp".
    EXPECT_EQ(Conversion::convertedPath("/w/a.jpg", ".bmp"), "/w/a.bmp");
    EXPECT_EQ(Conversion::convertedPath("p.jpeg", ".jpg"), "p..jpg");
    EXPECT_EQ(Conversion::convertedPath("a", ".bmp"), ".bmp");
}

TEST_F(ConversionTest, CoverFitMakesExactly350By525)
{
    // Mode 0 ends at 350 × 525 from a 100 × 100 input in each of the four formats, rewriting the
    // input under its own name.
    for (const char *name : { "a.jpg", "b.bmp", "c.png", "d.tif" }) {
        makePicture(name, 100, 100);
        run(at(name) + "/0");
        EXPECT_EQ(sizeOf(name), (PictureSize { 350, 525 })) << name;
    }
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ConversionTest, PageFitClampsEachSideAndLeavesFittingFilesAlone)
{
    makePicture("wide.jpg", 800, 400);
    makePicture("tall.png", 600, 900);
    makePicture("fits.jpg", 700, 525);
    const std::string before = readFile(at("fits.jpg"));
    run(at("wide.jpg") + "/1");
    // "1abc" still acts as mode 1, since only the first character after the slash counts.
    run(at("tall.png") + "/1abc");
    run(at("fits.jpg") + "/1");
    EXPECT_EQ(sizeOf("wide.jpg"), (PictureSize { 700, 400 }));
    EXPECT_EQ(sizeOf("tall.png"), (PictureSize { 600, 525 }));
    // Compared byte for byte, so even an identical re-encode of the fitting picture would fail
    // here.
    EXPECT_EQ(readFile(at("fits.jpg")), before) << "a picture that fits is not rewritten";
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ConversionTest, ConvertsToBmpAndJpegBesideTheInput)
{
    makePicture("p.jpeg", 30, 20);
    // Outputs are named by convertedPath, so p.jpeg yields p..bmp and p..jpg while the input
    // stays.
    run(at("p.jpeg") + "/2");
    run(at("p.jpeg") + "/3");
    EXPECT_EQ(sizeOf("p..bmp"), (PictureSize { 30, 20 }));
    EXPECT_EQ(sizeOf("p..jpg"), (PictureSize { 30, 20 }));
    EXPECT_TRUE(platform::fileExists(at("p.jpeg")));

    makePicture("lossless.png", 21, 13);
    run(at("lossless.png") + "/2");
    RasterImage png, bmp;
    const std::string pngBytes = readFile(at("lossless.png"));
    const std::string bmpBytes = readFile(at("lossless.bmp"));
    ASSERT_TRUE(PictureFile::read("x.png", view(pngBytes), png).read);
    ASSERT_TRUE(PictureFile::read("x.bmp", view(bmpBytes), bmp).read);
    EXPECT_TRUE(samePixels(png, bmp)) << "converting keeps every pixel";
}

TEST_F(ConversionTest, UnknownModesAndMissingSlashDoNothing)
{
    makePicture("x.jpg", 800, 800);
    const std::string before = readFile(at("x.jpg"));
    // Mode 9, an empty mode, a mode taken from the file name's first letter, and mode 1 on an
    // empty path all leave the folder holding only x.jpg and show nothing.
    for (const std::string &argument : { at("x.jpg") + "/9", at("x.jpg") + "/", at("x.jpg"), std::string("1") })
        run(argument);
    EXPECT_EQ(readFile(at("x.jpg")), before);
    EXPECT_EQ(platform::folderEntries(temp->path()).size(), 1u);
    EXPECT_TRUE(notifier.messages.empty()) << "a failed probe ends silently";
    run("0");
    // Unlike mode 1's silent probe, mode 0 on an empty path reports the read failure.
    EXPECT_TRUE(readFailureShown()) << "mode 0 on an empty path cannot read";
}

TEST_F(ConversionTest, UnreadablePicturesShowTheMessageAndWriteNothing)
{
    ASSERT_TRUE(writeFile(at("broken.jpg"), "\xFF\xD8garbage"));
    makePicture("good.jpg", 40, 40);
    // A JPEG's bytes under a .tiff name must fail to read, just like a broken or a missing file.
    ASSERT_TRUE(platform::copyFile(at("good.jpg"), at("p.tiff")));
    for (const char *argument : { "broken.jpg/0", "p.tiff/0", "missing.bmp/0" }) {
        notifier.messages.clear();
        run(at(argument));
        EXPECT_TRUE(readFailureShown()) << argument;
    }
    EXPECT_EQ(readFile(at("broken.jpg")), "\xFF\xD8garbage");

    // A TIFF without a page shows its own message first.
    ASSERT_TRUE(writeFile(at("empty.tif"), std::string("II\x2A\0\0\0\0\0", 8)));
    // A TIFF with a header and no page: the TIFF reader's own message must come first, followed by
    // the common read-failure message.
    notifier.messages.clear();
    run(at("empty.tif") + "/0");
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text, "This TIFF file not include page");
    EXPECT_EQ(notifier.messages[0].caption, "error!");
    EXPECT_TRUE(readFailureShown());
}

TEST_F(ConversionTest, RefusedWriteKeepsTheOldFile)
{
    // A colour-table picture cannot be written as JPEG: mode 3 leaves no output, and an
    // existing file of that name stays as it was.
    makePicture("palette.bmp", 8, 8, 4);
    // Mode 3 on a depth-4 picture writes nothing, so the read-only palette.jpg keeps its old
    // bytes.
    ASSERT_TRUE(writeFile(at("palette.jpg"), "old"));
    ::chmod(at("palette.jpg").c_str(), 0444);
    run(at("palette.bmp") + "/3");
    EXPECT_EQ(readFile(at("palette.jpg")), "old");
    // convertedPath maps palette.bmp to itself, so mode 2 rewrites the input; the later mode 0
    // shows it still reads.
    run(at("palette.bmp") + "/2");
    EXPECT_TRUE(notifier.messages.empty());

    // A read-only target is replaced by a successful conversion.
    makePicture("colour.bmp", 8, 8, 24);
    run(at("colour.bmp") + "/3");
    run(at("palette.bmp") + "/0");
    EXPECT_EQ(sizeOf("palette.bmp"), (PictureSize { 350, 525 }));
    EXPECT_EQ(sizeOf("colour.jpg"), (PictureSize { 8, 8 }));
    ::chmod(at("colour.jpg").c_str(), 0444);
    run(at("colour.bmp") + "/3");
    EXPECT_EQ(sizeOf("colour.jpg"), (PictureSize { 8, 8 }));
    // palette.bmp, palette.jpg, colour.bmp and colour.jpg, with nothing else left behind by the
    // writes.
    EXPECT_EQ(platform::folderEntries(temp->path()).size(), 4u) << "no temporary files are left";
}
