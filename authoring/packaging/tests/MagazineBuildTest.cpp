/*
 * Tests the magazine build: the output is the editor executable's own bytes with two words patched
 * and its icon image replaced, followed by a twelve-byte header, the player script, and the
 * members. Each member but the last carries a little-endian 32-bit length prefix. The helpers in
 * the anonymous namespace parse that layout on their own, without the builder's reader, so each
 * test compares exact bytes. BuildFixture supplies the session, the files under root and the
 * recording user interface. The tests check which notices were shown, which files exist
 * afterwards, and that a failed build keeps any earlier output and leaves no ".part" names behind.
 */
#include "authoring/packaging/tests/BuildFixture.h"

#include "authoring/packaging/ByteOrder.h"

#include <gtest/gtest.h>

namespace {

// Reads the little-endian word that starts at byte offset at; nothing checks that at + 4 fits
// inside bytes, so callers must pass offsets inside the file.
std::uint32_t wordAt(const std::string &bytes, std::size_t at)
{
    return byteorder::readLe32(reinterpret_cast<const unsigned char *>(bytes.data() + at));
}

// Walks a built file by hand: the parts after L0, each length-prefixed but the last.
struct Walked {
    std::uint32_t playerLength = 0, pageCount = 0, musicFlag = 0;
    std::string player;
    std::vector<std::string> members;
};

// memberCount counts the last, unprefixed member too. With authoringLength 1000 and a 17-byte
// player, the player occupies bytes 1012 to 1028 and the first length word starts at 1029.
Walked walk(const std::string &file, std::size_t authoringLength, int memberCount)
{
    Walked walked;
    walked.playerLength = wordAt(file, authoringLength);
    walked.pageCount = wordAt(file, authoringLength + 4);
    walked.musicFlag = wordAt(file, authoringLength + 8);
    std::size_t at = authoringLength + 12;
    walked.player = file.substr(at, walked.playerLength);
    at += walked.playerLength;
    // The condition i + 1 < memberCount keeps the last member out of the loop; with memberCount 1
    // the loop never runs and everything after the player becomes the only member.
    for (int i = 0; i + 1 < memberCount; ++i) {
        const std::uint32_t length = wordAt(file, at);
        walked.members.push_back(file.substr(at + 4, length));
        at += 4 + length;
    }
    // Takes the rest of the file, so any trailing bytes would show up as part of the last member
    // instead of as an extra one.
    walked.members.push_back(file.substr(at));
    return walked;
}

// Sorting keeps failure messages in a stable order; callers only scan the names.
std::vector<std::string> folderNames(const std::string &folder)
{
    auto names = platform::folderEntries(folder);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// One set of inputs is built twice, once per music setting, so the two outputs differ only in the
// music flag and the last member.
TEST_F(BuildFixture, TwoPageMagazineHasTheExactLayoutWithAndWithoutMusic)
{
    addPage("one.jpg", "PICTURE ONE", PageEntry::Picture);
    addPage("two.swf", "MOVIE TWO", PageEntry::Movie);
    put(names::Music, "MUSIC BYTES");
    const std::string authoring = read(root + "/quib");

    for (const int music : { 0, 1 }) {
        state().musicFlag = music;
        // With the flag at 0 the path is cleared, and the last member is expected to be "filler"
        // instead of the music bytes.
        state().musicPath = music ? at(names::Music) : std::string();
        const std::string path = output(music ? "with music.run" : "without music.run");
        ASSERT_TRUE(build(path)) << music;

        const std::string file = read(path);
        ASSERT_GT(file.size(), authoring.size());
        std::string expectedHead = authoring;
        // The expected head is the editor's bytes with the word at 128 set to 0 and the word at
        // 132 set to the editor's own length.
        testexe::put32(expectedHead, 64 + 56 + 8, 0);
        testexe::put32(expectedHead, 64 + 56 + 12, static_cast<std::uint32_t>(authoring.size()));
        // The icon image of the head is the chosen icon's; everything else is the editor's own.
        expectedHead.replace(testexe::kAuthoringIconImage, 4264, read(at(names::DefaultIcon)).substr(22));
        EXPECT_EQ(file.substr(0, authoring.size()), expectedHead);

        // 2 + 6 means the two pages plus the six fixed members listed in expected below: scene,
        // manifest, background, cover, back cover, and music or filler.
        const Walked walked = walk(file, authoring.size(), 2 + 6);
        EXPECT_EQ(walked.player, "#!/bin/sh\nexit 0\n");
        EXPECT_EQ(walked.playerLength, walked.player.size());
        EXPECT_EQ(walked.pageCount, 2u);
        EXPECT_EQ(walked.musicFlag, static_cast<std::uint32_t>(music));
        // The manifest counts four files, not two, because the cover (fengmian.jpg) and back cover
        // (fengdi.jpg) surround the pages 1.swf and 2.swf; the mode test finds COVER and BACK
        // under those names.
        const std::vector<std::string> expected
            = { "PICTURE ONE",
                "MOVIE TWO",
                "quib-scene 1\nkind=flipbook\n",
                "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.swf&file3=2.swf&file4=fengdi.jpg&",
                "BACKGROUND",
                "COVER",
                "BACK",
                music ? "MUSIC BYTES" : "filler" };
        EXPECT_EQ(walked.members, expected) << music;
    }
    // After both builds the template is back under its own name and the build-time name is gone.
    EXPECT_EQ(read(at(names::PlayerTemplate)), "#!/bin/sh\nexit 0\n") << "the template has its name back";
    EXPECT_FALSE(platform::fileExists(at(names::PlayerDuringBuild)));
    // Each build that succeeds shows one success notice and closes once, hence two of each.
    EXPECT_EQ(recording.shown, (std::vector<std::string> { "notice 杂志制作成功!", "notice 杂志制作成功!" }));
    EXPECT_EQ(recording.closed, 2);
    EXPECT_GT(recording.progressCalls, 0);
}

// The check is case-sensitive and looks only at the last three characters. That is why "bookrun"
// passes, while ".RUN", ".Run" and "un", which is too short, are refused. An empty path gets its
// own notice asking for a path.
TEST_F(BuildFixture, OutputPathMustEndInRunExactly)
{
    const struct {
        const char *path;
        bool accepted;
        const char *notice;
    } cases[] = {
        { "", false, "notice 请选择您生成杂志的保存路径" },
        { "/home/a/book.run", true, nullptr },
        { "/home/a/book.RUN", false, "notice 您的路径有误!" },
        { "/home/a/book.Run", false, "notice 您的路径有误!" },
        { "/home/a/book.exe", false, "notice 您的路径有误!" },
        { "/home/a/book.EXE", false, "notice 您的路径有误!" },
        { "/home/a/bookrun", true, nullptr },
        { "un", false, "notice 您的路径有误!" },
    };
    for (const auto &c : cases) {
        ScriptedUserInterface person;
        // validateOutputPath is static and needs only the path and a user interface; each case
        // gets a fresh ScriptedUserInterface, so shown holds only that case's notices.
        EXPECT_EQ(MagazineBuild::validateOutputPath(c.path, person), c.accepted) << c.path;
        EXPECT_EQ(person.shown, c.notice ? std::vector<std::string> { c.notice } : std::vector<std::string> {})
            << c.path;
    }
}

// The queued answers are used in order. The first, nullopt, is a cancelled dialog that leaves
// outputPath empty and reports no build path. The second fills both.
TEST_F(BuildFixture, ChoosingTheOutputFillsTheDialogsPathBox)
{
    recording.fileAnswers = { std::nullopt, std::string("/home/a/my book.run") };
    MagazineBuild operation(*session, recording, kMarker);
    operation.chooseOutputPath();
    EXPECT_TRUE(state().outputPath.empty());
    EXPECT_TRUE(recording.buildPaths.empty());
    operation.chooseOutputPath();
    EXPECT_EQ(state().outputPath, "/home/a/my book.run");
    EXPECT_EQ(recording.buildPaths, std::vector<std::string> { "/home/a/my book.run" });
    // The dialog is recorded with its filter string, and the default extension is checked on its
    // own.
    EXPECT_EQ(recording.shown.back(), "save dialog 生成的杂志文件(*.run)|*.run||");
    EXPECT_EQ(recording.lastSaveExtension, "run");
}

// Each case takes away exactly one input. The build must refuse with exactly that one notice,
// create no output, and leave the template under its own name.
TEST_F(BuildFixture, MissingCoverBackCoverOrPagesStopBeforeAnythingIsWritten)
{
    const struct {
        const char *name;
        bool cover, backCover, pages;
        const char *notice;
    } cases[] = {
        { "no cover", false, true, true, "notice 请插入封面图片!" },
        { "no back cover", true, false, true, "notice 请插入封底图片!" },
        { "no pages", true, true, false, "notice 您还没有加入内页!" },
    };
    // The fixture's cover paths are kept so every case can restore the two it does not blank.
    const std::string cover = state().coverPath, backCover = state().backCoverPath;
    for (const auto &c : cases) {
        recording.shown.clear();
        // Pages are cleared every round, so a case without pages really has none left from the
        // round before.
        session->pages().clear();
        if (c.pages)
            addPage("page.jpg", "PAGE", PageEntry::Picture);
        state().coverPath = c.cover ? cover : "";
        state().backCoverPath = c.backCover ? backCover : "";
        EXPECT_FALSE(build(output("book.run"))) << c.name;
        EXPECT_EQ(recording.shown, std::vector<std::string> { c.notice }) << c.name;
        EXPECT_FALSE(platform::fileExists(output("book.run"))) << c.name;
        EXPECT_TRUE(platform::fileExists(at(names::PlayerTemplate))) << c.name;
    }
}

// Pointing modulePath at the first build's output makes the next build fail with the general error
// box. The first file stays byte for byte the same, and the template keeps its build-time name.
TEST_F(BuildFixture, ABuiltMagazineCannotBuildAgain)
{
    addPage("page.jpg", "PAGE", PageEntry::Picture);
    ASSERT_TRUE(build(output("first.run")));
    const std::string first = read(output("first.run"));

    state().modulePath = output("first.run");
    recording.shown.clear();
    EXPECT_FALSE(build(output("second.run")));
    EXPECT_EQ(recording.shown,
              std::vector<std::string> { "box 提示|杂志制作出现异常，请重新制作，我们对您的使用不便表示歉意!" });
    EXPECT_FALSE(platform::fileExists(output("second.run")));
    EXPECT_EQ(read(output("first.run")), first);
    EXPECT_TRUE(platform::fileExists(at(names::PlayerDuringBuild))) << "a failed write leaves the build-time name";
}

TEST_F(BuildFixture, SecondBuildToOnePathReplacesTheFirstAndLeavesNothingElse)
{
    addPage("page.jpg", "FIRST EDITION", PageEntry::Picture);
    ASSERT_TRUE(build(output("book.run")));
    // Pages are numbered from 1; replacing page 1 makes the second build's content differ, so
    // finding only "SECOND EDITION" proves the file was replaced, not appended to.
    session->pages().replaceAt(1, { outside("page2.jpg", "SECOND EDITION"), PageEntry::Picture });
    ASSERT_TRUE(build(output("book.run")));
    const std::string file = read(output("book.run"));
    EXPECT_NE(file.find("SECOND EDITION"), std::string::npos);
    EXPECT_EQ(file.find("FIRST EDITION"), std::string::npos);
    // No entry in the temporary folder may contain ".part" after the second build.
    for (const std::string &name : folderNames(temp->path()))
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

// The parent folder does not exist. The path notice appears on every try, and pathErrorShown stays
// 0, so nothing suppresses the second notice.
TEST_F(BuildFixture, OutputThatCannotBeCreatedIsReportedOnce)
{
    addPage("page.jpg", "PAGE", PageEntry::Picture);
    EXPECT_FALSE(build(output("no such folder/book.run")));
    EXPECT_EQ(recording.shown, std::vector<std::string> { "notice 您的生成路径有误!" });
    EXPECT_EQ(state().pathErrorShown, 0);
    recording.shown.clear();
    EXPECT_FALSE(build(output("no such folder/book.run")));
    EXPECT_EQ(recording.shown, std::vector<std::string> { "notice 您的生成路径有误!" });
}

// Each case first builds a good magazine, then breaks one input. The second build to the same path
// must fail with the expected message, leave the earlier file untouched and leave no ".part"
// names.
TEST_F(BuildFixture, FailedWritesLeaveNoPartialMagazineAndKeepAnEarlierOne)
{
    const char *general = "box 提示|杂志制作出现异常，请重新制作，我们对您的使用不便表示歉意!";
    const char *icon = "notice 抱歉，您的图标规格目前不支持!";
    const struct {
        const char *name;
        std::function<void()> breakIt;
        const char *shown;
    } cases[] = {
        { "player template missing", [this] { platform::deleteFile(at(names::PlayerTemplate)); }, general },
        { "page file missing", [this] { platform::deleteFile(session->pages().at(1).path); }, general },
        { "empty background", [this] { write(state().backgroundPath, ""); }, general },
        { "icon of 8 bits",
          [this] { write(state().iconPath, testexe::iconFile({ testexe::iconImage(32, 32, 8, 1) })); }, icon },
        { "icon missing", [this] { state().iconPath = output("none.ico"); }, icon },
    };
    // Earlier cases delete the template, the page or the icon, or empty the background, so every
    // input is written again before the good build.
    for (const auto &c : cases) {
        // A good magazine first, from inputs made afresh.
        session->pages().clear();
        addPage("page.jpg", std::string("PAGE BEFORE ") + c.name, PageEntry::Picture);
        put(names::PlayerTemplate, "#!/bin/sh\nexit 0\n");
        write(state().backgroundPath, "BACKGROUND");
        put(names::DefaultIcon, testexe::iconFile({ testexe::iconImage(32, 32, 32, '\x21') }));
        state().iconPath = at(names::DefaultIcon);
        ASSERT_TRUE(build(output("book.run"))) << c.name;
        const std::string earlier = read(output("book.run"));

        // The "icon of 8 bits" case writes an 8-bit image into the icon file; it and a missing
        // icon both get the icon notice instead of the general box.
        c.breakIt();
        recording.shown.clear();
        EXPECT_FALSE(build(output("book.run"))) << c.name;
        EXPECT_EQ(recording.shown, std::vector<std::string> { c.shown }) << c.name;
        EXPECT_EQ(read(output("book.run")), earlier) << c.name;
        for (const std::string &name : folderNames(temp->path()))
            EXPECT_EQ(name.find(".part"), std::string::npos) << c.name << ": " << name;
    }
}

// Two builds differ only in the chosen icon. The range of differing bytes must lie inside the
// 4264-byte image window at kAuthoringIconImage, and that window must equal the icon file minus
// its first 22 bytes.
TEST_F(BuildFixture, ChosenIconChangesOnlyTheImageBytes)
{
    addPage("page.jpg", "PAGE", PageEntry::Picture);
    ASSERT_TRUE(build(output("default icon.run")));
    state().iconPath = outside("mine.ico", testexe::iconFile({ testexe::iconImage(32, 32, 32, '\x77') }));
    ASSERT_TRUE(build(output("own icon.run")));

    const std::string a = read(output("default icon.run"));
    const std::string b = read(output("own icon.run"));
    ASSERT_EQ(a.size(), b.size());
    // If the files were identical, first stays at a.size() and last at 0, and both bounds below
    // still hold.
    std::size_t first = a.size(), last = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            first = std::min(first, i);
            last = i + 1;
        }
    }
    EXPECT_GE(first, testexe::kAuthoringIconImage);
    EXPECT_LE(last, testexe::kAuthoringIconImage + 4264);
    EXPECT_EQ(b.substr(testexe::kAuthoringIconImage, 4264), read(state().iconPath).substr(22));
}
