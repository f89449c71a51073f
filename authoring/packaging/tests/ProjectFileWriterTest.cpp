/*
 * Tests ProjectFileWriter::write inside a private temporary folder. SetUp builds one valid
 * ProjectContent whose six members are small files in that folder. Each test then writes that
 * content as it is, or spoils a copy first. A successful write is checked byte for byte against a
 * ProjectBytes layout. A failed write must report the expected caption and message, leave an
 * existing target unchanged, and leave no file whose name holds ".vq.".
 */
#include "authoring/packaging/ProjectFileWriter.h"
#include "authoring/packaging/tests/ProjectBytes.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class ProjectFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto made = platform::PrivateTempFolder::create("quib-writer-");
        ASSERT_TRUE(made);
        temp.emplace(std::move(*made));
        content.pageKinds = "a";
        content.contentsText = content.listNumText = content.contentsInfoText = "1";
        // The first test shows the members written in this list order, each with its length word,
        // except the Tail, which comes last without one.
        content.members
            = { { MemberRole::Page, file("page", "PAGE") },           { MemberRole::Cover, file("cover", "C") },
                { MemberRole::Background, file("background", "BG") }, { MemberRole::Manifest, file("manifest", "MAN") },
                { MemberRole::BackCover, file("back", "BACK") },      { MemberRole::Tail, file("filler", "filler") } };
        target = temp->path() + "/magazine.vq";
    }
    std::string file(const std::string &name, const std::string &bytes)
    {
        const std::string path = temp->path() + "/" + name;
        // This uses EXPECT because gtest's ASSERT needs a void function, and this helper returns
        // the path; a failed write then shows up as a wrong read.
        EXPECT_TRUE(platform::writeFileAtomically(path, bytes));
        return path;
    }
    // A missing or unreadable file reads as "<missing>", so the comparison fails instead of
    // stopping the test; the 1 MiB cap suits these small files.
    std::string read(const std::string &path) { return platform::readSmallFile(path, 1 << 20).value_or("<missing>"); }
    // Only the target may be left in the folder: no half-written file beside it.
    void expectNoLeftovers()
    {
        for (const std::string &name : platform::folderEntries(temp->path()))
            EXPECT_EQ(name.find(".vq."), std::string::npos) << name;
    }

    std::optional<platform::PrivateTempFolder> temp;
    ProjectContent content;
    std::string target;
};

} // namespace

TEST_F(ProjectFileWriterTest, WritesHeaderThenMembersWithTheTailBare)
{
    int progressCalls = 0;
    // done must count 1 to 6, once per member; there is no contents list because contentsFlag
    // keeps its default.
    const auto writing = ProjectFileWriter::write(content, target, [&](int done, int total) {
        ++progressCalls;
        EXPECT_EQ(total, 6);
        EXPECT_EQ(done, progressCalls);
    });
    ASSERT_TRUE(writing.written);
    EXPECT_TRUE(writing.message.empty());
    // The header is for one page, no music, no contents and kind "a". The three one-byte strings
    // and the bare cover flags "00" follow, then each member with its length, and the tail without
    // one.
    const std::string expected = ProjectBytes()
                                     .currentHeader(1, 0, 0, "a")
                                     .member("1")
                                     .member("1")
                                     .member("1")
                                     .raw("00")
                                     .member("PAGE")
                                     .member("C")
                                     .member("BG")
                                     .member("MAN")
                                     .member("BACK")
                                     .raw("filler")
                                     .bytes();
    EXPECT_EQ(read(target), expected);
    EXPECT_EQ(progressCalls, 6);
}

TEST_F(ProjectFileWriterTest, FailedWriteLeavesThePreviousFileByteIdentical)
{
    // The explicit length keeps the embedded zero, 16 + 1 + 11 = 28 bytes; the pointer-only
    // constructor would stop at the zero.
    const std::string previous = std::string("previous project\0with a zero", 28);
    file("magazine.vq", previous);
    struct Case {
        const char *name;
        std::function<void(ProjectContent &)> spoil;
        const char *caption;
        const char *message;
    } cases[] = {
        { "missing page", [&](ProjectContent &c) { c.members[0].path += ".gone"; }, "", "" },
        { "empty background", [&](ProjectContent &c) { c.members[2].path = file("empty", ""); }, "", "" },
        { "missing tail", [&](ProjectContent &c) { c.members[5].path += ".gone"; }, "", "" },
        { "empty contents list",
          [&](ProjectContent &c) {
              // Setting the flag asks for a contents list, whose file is empty. It is inserted at
              // index 4, after the manifest and before the back cover.
              c.contentsFlag = 1;
              c.members.insert(c.members.begin() + 4, { MemberRole::ContentsList, file("list", "") });
          },
          "", "a" },
        { "first string of 5000 bytes", [](ProjectContent &c) { c.contentsText.assign(5000, 'x'); }, "", "" },
        { "empty third string", [](ProjectContent &c) { c.contentsInfoText.clear(); }, "", "" },
        { "41 pages", [](ProjectContent &c) { c.pageKinds.assign(41, 'a'); }, "", "" },
        { "unknown page kind", [](ProjectContent &c) { c.pageKinds = "x"; }, "", "" },
    };
    for (const Case &c : cases) {
        ProjectContent spoiled = content;
        c.spoil(spoiled);
        const auto writing = ProjectFileWriter::write(spoiled, target);
        EXPECT_FALSE(writing.written) << c.name;
        EXPECT_EQ(writing.caption, c.caption) << c.name;
        EXPECT_EQ(writing.message, c.message) << c.name;
        // Every case writes to the same target in turn, so each one must leave it identical to
        // previous for the next case to mean anything.
        EXPECT_EQ(read(target), previous) << c.name;
        expectNoLeftovers();
    }
}

TEST_F(ProjectFileWriterTest, UncreatableTargetFails)
{
    const auto writing = ProjectFileWriter::write(content, temp->path() + "/no such folder/magazine.vq");
    EXPECT_FALSE(writing.written);
}

TEST_F(ProjectFileWriterTest, MembersLongerThanOneChunkArriveWhole)
{
    // The size is 3 MiB plus 17 bytes. Mixing i with i / 1000 makes the bytes vary, so a repeated,
    // shifted or dropped stretch would not compare equal.
    std::string big(3 * (1 << 20) + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 1000);
    content.members[0].path = file("big page", big);
    ASSERT_TRUE(ProjectFileWriter::write(content, target).written);
    const std::string written = platform::readSmallFile(target, 8 << 20).value_or("");
    // headerBytes covers everything before the page's length word, so the page's own bytes start 4
    // bytes after it.
    const std::size_t pageStart = ProjectFileWriter::headerBytes(content).size() + 4;
    // Requiring more bytes than the page's end keeps substr and compare in range, and shows that
    // further members follow.
    ASSERT_GT(written.size(), pageStart + big.size());
    EXPECT_EQ(written.substr(pageStart - 4, 4), ProjectBytes().word(static_cast<std::int32_t>(big.size())).bytes());
    EXPECT_TRUE(written.compare(pageStart, big.size(), big) == 0);
}
