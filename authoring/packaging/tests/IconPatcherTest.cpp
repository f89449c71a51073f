/*
 * Tests IconPatcher against generated executables. patch writes a target and an icon to a private
 * temp folder, locates the icon resource, replaces image 0, reads the target back and gathers the
 * diagnostic lines. The tests check that a single-image 32 x 32, 32-bit icon replaces exactly the
 * bytes of image 0 in a PE file, and of the embedded block inside an ELF file's loaded image. They
 * also check that mismatched icons, malformed PE and ELF files, and image data outside the file
 * leave the target byte for byte unchanged.
 */
#include "authoring/packaging/IconPatcher.h"
#include "authoring/packaging/tests/TestExecutables.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

namespace {

// 64 << 20 is 67,108,864 bytes, well above any target these tests write.
constexpr std::size_t kReadLimit = 64u << 20;

struct PatchRun {
    bool located = false;
    bool replaced = false;
    std::string before;
    std::string after;
    std::string diagnostics;
};

// Writes the target and the icon, then locates and replaces image 0 as the build does.
PatchRun patch(const std::string &target, const std::string &icon)
{
    auto folder = platform::PrivateTempFolder::create("quib-icon-test-");
    PatchRun run;
    run.before = target;
    const std::string targetPath = folder->path() + "/magazine.run";
    const std::string iconPath = folder->path() + "/chosen.ico";
    EXPECT_TRUE(platform::writeFileAtomically(targetPath, target));
    EXPECT_TRUE(platform::writeFileAtomically(iconPath, icon));

    // Diagnostic lines are joined into one string, so the tests look for substrings rather than
    // whole lines.
    IconPatcher patcher([&run](const std::string &line) { run.diagnostics += line; });
    EXPECT_TRUE(patcher.openTarget(targetPath));
    EXPECT_TRUE(patcher.openIcon(iconPath));
    run.located = patcher.locateIconResource();
    // Replacement is tried only after the resource is located, so replaced stays false otherwise.
    if (run.located)
        run.replaced = patcher.replaceIcon(0);
    // The patcher is closed before the target is read back, so the read sees the file after the
    // patcher is done with it.
    patcher.close();
    // An unreadable target reads as empty, which then fails the comparisons.
    run.after = platform::readSmallFile(targetPath, kReadLimit).value_or("");
    return run;
}

// The offsets at which two equally long byte strings differ, as one range.
std::pair<std::size_t, std::size_t> differingRange(const std::string &a, const std::string &b)
{
    // Compares only the shared length. With no difference the result is (a.size(), 0); with
    // differences only at 5 and 9 it is [5, 10).
    std::size_t first = a.size(), last = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) {
            first = std::min(first, i);
            last = i + 1;
        }
    }
    return { first, last };
}

const std::string kChosenImage = testexe::iconImage(32, 32, 32, '\x5A');
const std::string kChosenIcon = testexe::iconFile({ kChosenImage });

} // namespace

TEST(IconPatcher, ReplacesImageZeroOfPortableExecutableAndNothingElse)
{
    const std::string original = testexe::iconImage(32, 32, 32, '\x01');
    ASSERT_EQ(original.size(), 4264u);
    ASSERT_EQ(kChosenIcon.size(), 4286u);
    testexe::PeShape shape;
    shape.images = { original, testexe::iconImage(16, 16, 32, '\x02'), testexe::iconImage(48, 48, 32, '\x03') };
    shape.bitmapTypeFirst = true;
    const testexe::Pe pe = testexe::portableExecutable(shape);

    const PatchRun run = patch(pe.bytes, kChosenIcon);
    ASSERT_TRUE(run.located) << run.diagnostics;
    ASSERT_TRUE(run.replaced) << run.diagnostics;
    // Replacement is in place, so the file keeps its size.
    ASSERT_EQ(run.after.size(), pe.bytes.size());
    const auto [first, last] = differingRange(run.before, run.after);
    // Every differing byte must lie within image 0's 4264 bytes.
    EXPECT_GE(first, pe.imageOffsets[0]);
    EXPECT_LE(last, pe.imageOffsets[0] + 4264);
    // substr(22) skips the icon file's header and its one directory entry, so only the image data
    // is compared.
    EXPECT_EQ(run.after.substr(pe.imageOffsets[0], 4264), kChosenIcon.substr(22));
    EXPECT_EQ(run.after.substr(0, pe.imageOffsets[0]), pe.bytes.substr(0, pe.imageOffsets[0]));

    // Each expected line must appear somewhere in the diagnostics; their order is not checked.
    for (const char *line :
         { "找到.rsrc字段\n", "找到ICON段\n", " ID: 00000001  DataEntryOffs: 80000",
           " src Icon:\n  width:32\n  height:64\n  bpp:32\n  size:4264\n",
           " Dest Icon:\n  width:32\n  height:64\n  bpp:32\n  size:4264\n", "替换图标成功........\n" })
        EXPECT_NE(run.diagnostics.find(line), std::string::npos) << line;
}

TEST(IconPatcher, RefusesIconsOfAnotherShapeAndLeavesTheTargetAlone)
{
    testexe::PeShape shape;
    shape.images = { testexe::iconImage(32, 32, 32, '\x01') };
    const testexe::Pe pe = testexe::portableExecutable(shape);
    const std::string twoImages = testexe::iconFile({ kChosenImage, testexe::iconImage(16, 16, 32, '\x07') });
    const std::string sixteen = testexe::iconFile({ testexe::iconImage(16, 16, 32, '\x07') });
    // A 16 x 16 image padded to the size of a 32 x 32 one: only the dimensions differ.
    std::string sixteenPadded = testexe::iconImage(16, 16, 32, '\x07');
    sixteenPadded.resize(4264, '\0');

    const struct {
        const char *name;
        std::string icon;
    } cases[] = {
        { "8 bits per pixel", testexe::iconFile({ testexe::iconImage(32, 32, 8, '\x07') }) },
        { "16 x 16", sixteen },
        { "16 x 16 of the same size", testexe::iconFile({ sixteenPadded }) },
        { "several images", twoImages },
        { "first of several images cut to size", twoImages.substr(0, 4286) },
        { "too short", kChosenIcon.substr(0, 4000) },
        { "a byte longer", kChosenIcon + "x" },
        { "empty", "" },
    };
    // The target is valid, so every case must still be located; only the replacement is refused,
    // and the file must stay byte for byte the same.
    for (const auto &c : cases) {
        const PatchRun run = patch(pe.bytes, c.icon);
        EXPECT_TRUE(run.located) << c.name;
        EXPECT_FALSE(run.replaced) << c.name;
        EXPECT_EQ(run.after, pe.bytes) << c.name;
    }
}

TEST(IconPatcher, MalformedExecutablesAreNotLocated)
{
    testexe::PeShape good;
    good.images = { testexe::iconImage(32, 32, 32, '\x01') };
    const std::string valid = testexe::portableExecutable(good).bytes;

    auto shaped = [&good](auto change) {
        testexe::PeShape shape = good;
        change(shape);
        return testexe::portableExecutable(shape).bytes;
    };
    std::string noPe = valid;
    noPe[64] = 'X';
    std::string headerPastEnd = valid;
    // Offset 60 holds the DOS header's pointer to the NT headers: the first value points far past
    // the file, and the second is negative as a signed 32-bit number.
    testexe::put32(headerPastEnd, 60, 0x7FFFFF00);
    std::string negativeHeader = valid;
    testexe::put32(negativeHeader, 60, 0xFFFFFFF0);
    std::string resourcePastEnd = valid;
    // Counts from the NT headers at 64, through 248 bytes of NT headers and one 40-byte section
    // header, to the raw-data pointer 20 bytes into the next section header.
    testexe::put32(resourcePastEnd, 64 + 248 + 40 + 20, 0x7FFFFFF0);
    std::string tooManySections = valid;
    // 64 + 6 is the section count in the file header; 0xFFFF sections run far past the file.
    testexe::put16(tooManySections, 64 + 6, 0xFFFF);

    const struct {
        const char *name;
        std::string bytes;
        const char *line;
    } cases[] = {
        { "no MZ", "ZM" + valid.substr(2), "Not a valid Executable File.(Invalid DOS Header)\n" },
        { "shorter than a DOS header", "MZ", "Not a valid Executable File.(Invalid DOS Header)\n" },
        { "no PE", noPe, "Not a valid Executable File.(Invalid WIN Header)\n" },
        { "NT headers past the end", headerPastEnd, "Not a valid Executable File.(Invalid WIN Header)\n" },
        { "NT headers before the start", negativeHeader, "Not a valid Executable File.(Invalid WIN Header)\n" },
        { "no sections", shaped([](auto &s) { s.withSections = false; }), nullptr },
        { "section table cut off", tooManySections, nullptr },
        { "no resource section", shaped([](auto &s) { s.resourceName = ".rsrcx"; }), nullptr },
        { "root entry not a directory", shaped([](auto &s) { s.firstRootEntryIsData = true; }),
          "Resource Parsing Error. Unexpected Tree found while parsing." },
        { "no icon type", shaped([](auto &s) { s.iconTypePresent = false; }), nullptr },
        { "icon type without images", shaped([](auto &s) { s.images.clear(); }), nullptr },
        { "resource past the end", resourcePastEnd, nullptr },
        { "cut inside the tree", valid.substr(0, 0x600 + 40), nullptr },
    };
    for (const auto &c : cases) {
        const PatchRun run = patch(c.bytes, kChosenIcon);
        EXPECT_FALSE(run.located) << c.name;
        // A target that cannot be located must come back unchanged.
        EXPECT_EQ(run.after, c.bytes) << c.name;
        if (c.line) {
            EXPECT_NE(run.diagnostics.find(c.line), std::string::npos) << c.name << ": " << run.diagnostics;
        }
    }
}

TEST(IconPatcher, ImageWhoseDataLiesOutsideTheFileIsNotReplaced)
{
    testexe::PeShape shape;
    shape.images = { testexe::iconImage(32, 32, 32, '\x01') };
    const testexe::Pe pe = testexe::portableExecutable(shape);
    // The cut keeps only 100 bytes of image 0, so its 4264 bytes run past the end of the file.
    const std::string cut = pe.bytes.substr(0, pe.imageOffsets[0] + 100);
    const PatchRun run = patch(cut, kChosenIcon);
    EXPECT_FALSE(run.replaced);
    EXPECT_EQ(run.after, cut);
}

TEST(IconPatcher, ElfBlockInsideTheLoadedImageIsPatchedAndAppendedBytesAreNot)
{
    // The loaded part is 100 filler bytes, an icon block, then 60 more filler bytes.
    const std::string loadable = std::string(100, '\x90') + testexe::iconBlock(testexe::iconImage(32, 32, 32, '\x01'))
        + std::string(60, '\x90');
    const std::string appended = testexe::iconBlock(testexe::iconImage(32, 32, 32, '\x03'));
    const std::string elf = testexe::elfExecutable(loadable, appended);

    const PatchRun run = patch(elf, kChosenIcon);
    ASSERT_TRUE(run.located) << run.diagnostics;
    ASSERT_TRUE(run.replaced) << run.diagnostics;
    // The image's expected offset: a 64-byte ELF64 header, a 56-byte program header, the 100
    // filler bytes and the block's header.
    const std::size_t image = 64 + 56 + 100 + EmbeddedIcon::HeaderSize;
    const auto [first, last] = differingRange(run.before, run.after);
    EXPECT_GE(first, image);
    EXPECT_LE(last, image + 4264);
    EXPECT_EQ(run.after.substr(image, 4264), kChosenImage);
    // The block after the loaded image must keep its original image.
    EXPECT_EQ(run.after.substr(elf.size() - appended.size()), appended);
}

TEST(IconPatcher, ElfBlocksThatCannotBeUsedAreNotLocated)
{
    const std::string block = testexe::iconBlock(testexe::iconImage(32, 32, 32, '\x01'));
    std::string oversized = block;
    // Puts INT32_MAX in the word that follows the tag, a length that cannot fit in the loaded
    // image.
    testexe::put32(oversized, EmbeddedIcon::TagSize, 0x7FFFFFFF);
    std::string bigEndian = testexe::elfExecutable(block, "");
    // Byte 5 of the ELF identification gives the data encoding, and 2 means big-endian.
    bigEndian[5] = 2;
    std::string segmentPastEnd = testexe::elfExecutable(block, "");
    // Offset 0x20 into the program header at 64 is the segment's file size in ELF64, set here far
    // past the file.
    testexe::put64(segmentPastEnd, 64 + 0x20, 0xFFFFFFFFFFFF0000ull);

    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        { "block only after the loaded image", testexe::elfExecutable("", block) },
        { "block not 4-aligned", testexe::elfExecutable("xy" + block, "") },
        { "image longer than the loaded image", testexe::elfExecutable(oversized, "") },
        { "big-endian", bigEndian },
        { "segment past the end of the file", segmentPastEnd },
        { "header only", testexe::elfExecutable("", "").substr(0, 40) },
    };
    for (const auto &c : cases) {
        const PatchRun run = patch(c.bytes, kChosenIcon);
        EXPECT_FALSE(run.located) << c.name;
        EXPECT_EQ(run.after, c.bytes) << c.name;
    }
}
