/*
 * Tests FileInfo::describe on project files of three layouts, written into a private temporary
 * folder, and on files it must refuse with a reason. It also tests FileInfo::magazineJson on a
 * bundle read from memory. The helpers build files from little-endian 32-bit words and
 * length-prefixed members, so every expected offset can be counted by hand.
 */
#include "authoring/cli/FileInfo.h"
#include "authoring/packaging/BoundBundle.h"
#include "authoring/packaging/ByteOrder.h"
#include "authoring/packaging/MemoryByteSource.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

namespace {

// Four bytes, least significant first. Negative values go through the unsigned cast, so -112 is
// stored in two's complement.
std::string word(std::int32_t value)
{
    std::string bytes;
    byteorder::appendLe32(bytes, static_cast<std::uint32_t>(value));
    return bytes;
}

// A 4-byte length followed by the bytes, so member("P1x") takes 7 bytes. The offsets in the JSON
// point at the bytes after the prefix.
std::string member(const std::string &bytes)
{
    return word(static_cast<std::int32_t>(bytes.size())) + bytes;
}

std::string memberJson(const char *name, int offset, int length)
{
    return std::string("{\"name\": \"") + name + "\", \"offset\": " + std::to_string(offset)
        + ", \"length\": " + std::to_string(length) + "}";
}

class FileInfoTest : public ::testing::Test
{
protected:
    // The folder is an optional so it can be filled in SetUp. Each test gets a fresh folder.
    void SetUp() override { folder.emplace(std::move(*platform::PrivateTempFolder::create("quib-info-test-"))); }

    // Every call writes to the same path "file", replacing whatever an earlier call left there.
    FileInfo::Description describe(const std::string &bytes)
    {
        const std::string path = folder->path() + "/file";
        EXPECT_TRUE(platform::writeFileAtomically(path, bytes));
        return FileInfo::describe(path);
    }

    std::optional<platform::PrivateTempFolder> folder;
};

} // namespace

TEST_F(FileInfoTest, ProjectsOfEachLayoutListWhatTheyCarry)
{
    // Current layout: four words (version -112, pageCount 2, musicFlag 0, contentsFlag 0), the
    // page kinds "ab", three text members, two flag bytes, then the members. Page 1 therefore
    // starts at 40: 16 header bytes + 2 kinds + 5 + 5 + 6 text bytes + 2 flag bytes + its own
    // 4-byte prefix.
    const std::string current = word(-112) + word(2) + word(0) + word(0) + "ab" + member("1") + member("1")
        + member("\xC4\xBF") + "00" + member("P1x") + member("P2") + member("C") + member("BG") + member("M")
        + member("K") + "TAIL";
    // In this layout the two flag bytes "10" come before the single page kind, and there are no
    // text members. Page 1 lands at 12 + 2 + 1 + 4 = 19.
    const std::string withKinds = word(-108) + word(1) + word(1) + "10" + "a" + member("PA") + member("C") + member("B")
        + member("M") + member("K") + "T";
    // The oldest layout has no version word. It starts straight with pageCount and musicFlag, so
    // page 1 is at 8 + 4 = 12.
    const std::string oldest = word(1) + word(1) + member("PA") + member("C") + member("K") + "T";

    const struct {
        const char *name;
        std::string bytes;
        std::string json;
    } cases[] = {
        { "current", current,
          "{\"type\": \"project\", \"version\": -112, \"pageCount\": 2, \"pageKinds\": \"ab\", \"musicFlag\": 0, "
          "\"contentsFlag\": 0, \"contentsText\": \"1\", \"listNumText\": \"1\", \"contentsInfoText\": \"Ŀ\", "
          "\"coverFlag\": \"0\", \"backCoverFlag\": \"0\", \"members\": ["
              + memberJson("page 1", 40, 3) + ", " + memberJson("page 2", 47, 2) + ", " + memberJson("cover", 53, 1)
              + ", " + memberJson("background", 58, 2) + ", " + memberJson("manifest", 64, 1) + ", "
              + memberJson("back cover", 69, 1) + ", " + memberJson("tail", 70, 4) + "]}" },
        { "with kinds", withKinds,
          "{\"type\": \"project\", \"version\": -108, \"pageCount\": 1, \"pageKinds\": \"a\", \"musicFlag\": 1, "
          "\"coverFlag\": \"1\", \"backCoverFlag\": \"0\", \"members\": ["
              + memberJson("page 1", 19, 2) + ", " + memberJson("cover", 25, 1) + ", " + memberJson("background", 30, 1)
              + ", " + memberJson("manifest", 35, 1) + ", " + memberJson("back cover", 40, 1) + ", "
              + memberJson("tail", 41, 1) + "]}" },
        { "oldest", oldest,
          "{\"type\": \"project\", \"pageCount\": 1, \"musicFlag\": 1, \"members\": [" + memberJson("page 1", 12, 2)
              + ", " + memberJson("cover", 18, 1) + ", " + memberJson("back cover", 23, 1) + ", "
              + memberJson("tail", 24, 1) + "]}" },
    };
    for (const auto &c : cases) {
        const FileInfo::Description description = describe(c.bytes);
        ASSERT_TRUE(description.described) << c.name << ": " << description.error;
        EXPECT_EQ(description.json, c.json) << c.name;
    }
}

TEST_F(FileInfoTest, FilesThatCannotBeReadAreRefusedWithTheReason)
{
    // A path that does not exist is reported with "cannot open" rather than read as an empty file.
    const FileInfo::Description missing = FileInfo::describe(folder->path() + "/none.vq");
    EXPECT_FALSE(missing.described);
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;

    // The file stops after the first text member, so the layout cannot be read to its end and is
    // refused as no project.
    const std::string truncated = word(-112) + word(2) + word(0) + word(0) + "ab" + member("1");
    EXPECT_NE(describe(truncated).error.find("no project file"), std::string::npos);
    EXPECT_NE(describe(word(41) + word(0)).error.find("no project file"), std::string::npos);

    // The test program itself, read with a 512 MiB cap, is an executable that is neither a project
    // nor a carrier of a bundle.
    const auto program = platform::readSmallFile("/proc/self/exe", 512u << 20);
    ASSERT_TRUE(program);
    EXPECT_NE(describe(*program).error.find("no built magazine"), std::string::npos);
}

TEST(FileInfo, MagazineMembersFollowThePlayer)
{
    // The 16 bytes stand for the authoring program, which is why read is given 16. Next come the
    // words for player length 3, page count 1 and music flag 1, then the player bytes at 16 + 12 =
    // 28. The six members follow in player order, and the trailing "MUSIC" becomes the 5-byte tail
    // at 83.
    const std::string head(16, 'Q');
    std::string file = head + word(3) + word(1) + word(1) + "PLY";
    for (const char *part : { "PAGE", "MOVIE", "MANIFEST", "BG", "COVER", "BACK" })
        file += member(part);
    file += "MUSIC";
    const MemoryByteSource source(file);
    const BoundBundle::Reading reading = BoundBundle::read(source, 16);
    ASSERT_TRUE(reading.bundle);
    EXPECT_EQ(FileInfo::magazineJson(*reading.bundle),
              "{\"type\": \"magazine\", \"authoringLength\": 16, \"playerLength\": 3, \"pageCount\": 1, "
              "\"musicFlag\": 1, \"members\": ["
                  + memberJson("player", 28, 3) + ", " + memberJson("page 1", 35, 4) + ", "
                  + memberJson("player movie", 43, 5) + ", " + memberJson("manifest", 52, 8) + ", "
                  + memberJson("background", 64, 2) + ", " + memberJson("cover", 70, 5) + ", "
                  + memberJson("back cover", 79, 4) + ", " + memberJson("tail", 83, 5) + "]}");
}
