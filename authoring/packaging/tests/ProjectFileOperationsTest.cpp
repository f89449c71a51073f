/*
 * Tests saving and opening project files through ProjectFileOperations on a SessionFixture
 * session. Saves are compared byte for byte with files built by ProjectBytes. Opens are checked
 * through the session state, the files written under root, and the calls recorded on ui and
 * controls. Before each dialog, its answer is queued in ui.fileAnswers; with the queue empty the
 * dialog acts as cancelled. Older layouts must open too. Any failed open shows kTooOld and leaves
 * an empty magazine.
 */
#include "authoring/packaging/ProjectFileOperations.h"
#include "authoring/packaging/tests/ProjectBytes.h"
#include "authoring/packaging/tests/SampleProjects.h"
#include "authoring/workspace/ContentsEditor.h"
#include "authoring/workspace/tests/SessionFixture.h"

using platform::fileExists;
using Calls = std::vector<std::string>;

namespace {

// The box shown after every failed open, including a missing file and a refused one.
constexpr const char kTooOld[] = "box 提示|您的杂志文件可能太旧了，最新版本不支持，对您的使用不便我们表示歉意!";

class ProjectFileOperationsTest : public SessionFixture
{
protected:
    // operations is built only after SessionFixture::SetUp, because it needs the session and ui
    // that setup makes; the optional allows that late construction.
    void SetUp() override
    {
        SessionFixture::SetUp();
        operations.emplace(*session, ui);
        projectPath = temp->path() + "/我的杂志.vq";
    }

    // The two-page example: a picture then a movie, no contents, no music, no own covers.
    void makeTwoPageMagazine()
    {
        session->pages().append({ outside("one.jpg", "picture one"), PageEntry::Picture });
        session->pages().append({ outside("two.swf", "movie two"), PageEntry::Movie });
    }
    // The queued answer is used by the save dialog that save() shows.
    void saveTo(const std::string &path)
    {
        ui.fileAnswers.push_back(path);
        operations->save();
    }
    void openFrom(const std::string &path)
    {
        ui.fileAnswers.push_back(path);
        operations->openWithDialog();
    }
    // Reads at most 1 MiB; "<missing>" makes an absent file differ from any expected bytes.
    std::string readProject() { return platform::readSmallFile(projectPath, 1 << 20).value_or("<missing>"); }
    void expectEmptyMagazine()
    {
        EXPECT_TRUE(session->pages().isEmpty());
        EXPECT_TRUE(session->state().coverPath.empty());
        EXPECT_TRUE(platform::folderEntries(root + "/pic").empty());
        EXPECT_TRUE(platform::folderEntries(root + "/mp3").empty());
    }

    std::optional<ProjectFileOperations> operations;
    std::string projectPath;
};

const std::string kTwoPageManifest
    = "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.swf&file3=2.swf&file4=fengdi.jpg&";

} // namespace

TEST_F(ProjectFileOperationsTest, SavesTheTwoPageExampleByteForByte)
{
    makeTwoPageMagazine();
    saveTo(projectPath);

    // The header is version -112, two pages, music 0, contents 0, kinds "ab". Three members of "1"
    // stand where the contents test stores its text, list number and info. The two-character field
    // reads "00" here and "10" in the contents test, where an own cover is set. The contents list
    // member is left out because the flag is 0. The last part, music or "filler", has no length
    // word.
    const std::string expected = ProjectBytes()
                                     .currentHeader(2, 0, 0, "ab")
                                     .member("1")
                                     .member("1")
                                     .member("1")
                                     .raw("00")
                                     .member("picture one")
                                     .member("movie two")
                                     .member("default cover")
                                     .member("default background")
                                     .member(kTwoPageManifest)
                                     .member("default back cover")
                                     .raw("filler")
                                     .bytes();
    EXPECT_EQ(readProject(), expected);
    // -112 as a little-endian 32-bit word is 0xFFFFFF90, so the file starts with 90 FF FF FF.
    EXPECT_EQ(readProject().substr(0, 4), std::string("\x90\xFF\xFF\xFF", 4));
    EXPECT_EQ(ui.shown, (Calls { "save dialog 生成的杂志文件(*.vq)|*.vq||", "notice 杂志保存成功!" }));
    EXPECT_EQ(ui.lastSaveExtension, "vq");
    EXPECT_EQ(session->state().savedFlag, 1);
    EXPECT_EQ(session->state().saveProjectPath, projectPath);
    // The save renames the template while it works and gives it back its name afterwards.
    EXPECT_EQ(read(at(names::PlayerTemplate)), "player");
    EXPECT_FALSE(fileExists(at(names::PlayerDuringBuild)));
}

TEST_F(ProjectFileOperationsTest, ReopensTheTwoPageExample)
{
    makeTwoPageMagazine();
    saveTo(projectPath);
    // A stale preview is written first to show that the open replaces it with the cover bytes.
    put(names::CoverPreviewPicture, "stale");
    controls.calls.clear();
    ui.shown.clear();

    openFrom(projectPath);

    const PageList &pages = session->pages();
    ASSERT_EQ(pages.count(), 2);
    // Pages open at paths chosen by kind and index; 'a' is the picture kind and 'b' the movie
    // kind, matching "ab" in the saved header.
    EXPECT_EQ(pages.at(1).path, at(names::OpenedPicturePage, 1));
    EXPECT_EQ(pages.at(1).kind, 'a');
    EXPECT_EQ(pages.at(2).path, at(names::OpenedMoviePage, 2));
    EXPECT_EQ(pages.at(2).kind, 'b');
    const ProjectState &s = session->state();
    EXPECT_TRUE(s.coverPath.empty());
    EXPECT_TRUE(s.backCoverPath.empty());
    EXPECT_EQ(s.musicFlag, 0);
    EXPECT_EQ(s.savedFlag, 1);
    EXPECT_EQ(s.contentsFlag, 0);
    EXPECT_EQ(s.currentPage, 0);
    EXPECT_EQ(s.backgroundPath, at(names::Background));
    EXPECT_EQ(s.musicPath, at(names::Music));

    EXPECT_EQ(read(at(names::OpenedPicturePage, 1)), "picture one");
    EXPECT_EQ(read(at(names::OpenedMoviePage, 2)), "movie two");
    EXPECT_EQ(read(at(names::ModifiedCover)), "default cover");
    EXPECT_EQ(read(at(names::ModifiedBackCover)), "default back cover");
    EXPECT_EQ(read(at(names::Background)), "default background");
    EXPECT_EQ(read(at(names::BuildManifest)), kTwoPageManifest);
    EXPECT_EQ(read(at(names::Music)), "filler");
    EXPECT_FALSE(fileExists(at(names::ContentsList)));
    // With no own cover, the preview takes the stored default cover bytes.
    EXPECT_EQ(read(at(names::CoverPreviewPicture)), "default cover");

    EXPECT_EQ(ui.shown, Calls { "open dialog VORN杂志文件(*.vq)|*.vq||" });
    EXPECT_GT(ui.progressCalls, 0);
    ASSERT_GE(controls.calls.size(), 2u);
    // The open ends by reporting the opened magazine and then playing the cover preview movie.
    EXPECT_EQ(controls.calls[controls.calls.size() - 2], "openedMagazine");
    EXPECT_EQ(controls.calls.back(), "movie main " + root + "/cover/preview.swf");
}

TEST_F(ProjectFileOperationsTest, ContentsMemberTravelsExactlyWithItsFlag)
{
    makeTwoPageMagazine();
    ContentsEditor contents(*session, ui);
    contents.onCommand("list_num", "5");
    contents.onCommand("info", "甲,乙");
    session->state().coverPath = outside("cover.jpg", "own cover");
    session->state().musicFlag = 1;
    session->state().musicPath = outside("song.mp3", "music");
    // The contents flag is 1 here, so the saved file gains a contents list member between the
    // manifest and the back cover; it reopens with all three texts.
    saveTo(projectPath);

    // The save appended the record once more; the stored list holds both.
    const std::string list = "5&listlist=甲,乙&5&listlist=甲,乙&";
    // With contents on, the manifest gains a contents= entry.
    const std::string manifest = "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.swf&file3=2.swf&file4=fengdi.jpg&"
                                 "contents=甲|||乙&";
    const std::string expected = ProjectBytes()
                                     .currentHeader(2, 1, 1, "ab")
                                     .member("甲|||乙")
                                     .member("5")
                                     .member("甲,乙")
                                     .raw("10")
                                     .member("picture one")
                                     .member("movie two")
                                     .member("own cover")
                                     .member("default background")
                                     .member(manifest)
                                     .member(list)
                                     .member("default back cover")
                                     .raw("music")
                                     .bytes();
    EXPECT_EQ(readProject(), expected);

    openFrom(projectPath);
    const ProjectState &s = session->state();
    EXPECT_EQ(s.contentsFlag, 1);
    EXPECT_EQ(s.contentsText, "甲|||乙");
    EXPECT_EQ(s.listNumText, "5");
    EXPECT_EQ(s.contentsInfoText, "甲,乙");
    EXPECT_EQ(read(at(names::ContentsList)), list);
    EXPECT_EQ(s.musicFlag, 1);
    EXPECT_EQ(read(at(names::Music)), "music");
    EXPECT_EQ(s.coverPath, at(names::ModifiedCover));
    EXPECT_EQ(read(at(names::CoverPreviewPicture)), "own cover");
    EXPECT_TRUE(s.backCoverPath.empty());
    EXPECT_NE(std::find(controls.calls.begin(), controls.calls.end(), "openedMagazine cover"), controls.calls.end());
}

// Without pages the save stops before any dialog and leaves the template's name alone.
TEST_F(ProjectFileOperationsTest, SaveWithoutPagesAsksNothing)
{
    operations->save();
    EXPECT_EQ(ui.shown, Calls { "notice 您还没有插入内页，请插入内页！" });
    EXPECT_EQ(read(at(names::PlayerTemplate)), "player");
}

// Nothing is queued, so both dialogs are shown and cancelled: two calls recorded, pages kept,
// savedFlag still 0.
TEST_F(ProjectFileOperationsTest, CancelledDialogsChangeNothing)
{
    makeTwoPageMagazine();
    operations->save();
    EXPECT_EQ(read(at(names::PlayerTemplate)), "player") << "nothing prepared";
    operations->openWithDialog();
    EXPECT_EQ(session->pages().count(), 2);
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(session->state().savedFlag, 0);
}

// Deleting the music file makes the second save fail. The earlier file stays as it was, no name
// containing ".vq." is left, and savedFlag stays 0.
TEST_F(ProjectFileOperationsTest, FailedSaveKeepsThePreviousFileAndSaysSo)
{
    makeTwoPageMagazine();
    session->state().musicFlag = 1;
    session->state().musicPath = outside("song.mp3", "music");
    saveTo(projectPath);
    const std::string previous = readProject();
    session->state().savedFlag = 0;
    ui.shown.clear();

    platform::deleteFile(session->state().musicPath);
    saveTo(projectPath);

    EXPECT_EQ(readProject(), previous);
    EXPECT_EQ(ui.shown, (Calls { "save dialog 生成的杂志文件(*.vq)|*.vq||", "notice 杂志保存失败!" }));
    EXPECT_EQ(session->state().savedFlag, 0);
    // After the failure the template keeps its build-time name, and the next save must still
    // succeed from there.
    EXPECT_EQ(read(at(names::PlayerDuringBuild)), "player") << "the template keeps its build-time name";
    for (const std::string &name : platform::folderEntries(temp->path()))
        EXPECT_EQ(name.find(".vq."), std::string::npos) << name;

    // The next save takes the template as it is.
    write(session->state().musicPath, "music again");
    saveTo(projectPath);
    EXPECT_EQ(ui.shown.back(), "notice 杂志保存成功!");
    EXPECT_EQ(read(at(names::PlayerTemplate)), "player");
}

// An empty list number is refused before anything is written, so no project file appears.
TEST_F(ProjectFileOperationsTest, SaveRefusesStringsThatCouldNotBeReadBack)
{
    makeTwoPageMagazine();
    ContentsEditor contents(*session, ui);
    contents.onCommand("list_num", "");
    contents.onCommand("info", "a,b");
    saveTo(projectPath);
    EXPECT_FALSE(fileExists(projectPath));
    EXPECT_EQ(ui.shown.back(), "notice 杂志保存失败!");
    EXPECT_EQ(session->state().savedFlag, 0);
}

// Cutting the file at 60 bytes ends it inside a member. The open fails, the page added beforehand
// is gone, and the magazine is reset to new.
TEST_F(ProjectFileOperationsTest, FileEndingInsideAMemberLeavesAnEmptyMagazine)
{
    makeTwoPageMagazine();
    saveTo(projectPath);
    const std::string whole = readProject();
    write(projectPath, whole.substr(0, 60));
    session->pages().append({ outside("three.jpg", "3"), PageEntry::Picture });
    ui.shown.clear();

    openFrom(projectPath);

    expectEmptyMagazine();
    EXPECT_EQ(ui.shown, (Calls { "open dialog VORN杂志文件(*.vq)|*.vq||", kTooOld }));
    EXPECT_EQ(session->state().savedFlag, 0);
    EXPECT_EQ(controls.calls.back(), "enableEditing") << "New ran again after the failure";
}

// A file with a one-character flag field shows its short text box before kTooOld. A path that does
// not exist shows kTooOld as well.
TEST_F(ProjectFileOperationsTest, RefusedFilesShowTheirShortTextThenTooOld)
{
    const std::string noFlags
        = ProjectBytes().currentHeader(1, 0, 0, "a").member("1").member("1").member("1").raw("0").bytes();
    write(projectPath, noFlags);
    openFrom(projectPath);
    EXPECT_EQ(ui.shown, (Calls { "open dialog VORN杂志文件(*.vq)|*.vq||", "box |strindexvq3", kTooOld }));
    expectEmptyMagazine();

    ui.shown.clear();
    openFrom(temp->path() + "/no such file.vq");
    EXPECT_EQ(ui.shown.back(), kTooOld);
}

TEST_F(ProjectFileOperationsTest, OpensEveryOlderLayout)
{
    struct Case {
        const char *name;
        ProjectBytes bytes;
        Calls pagePaths;
        std::string kinds;
        const char *background;
        bool ownCover;
        int musicFlag;
    };
    // Each older layout must open with only the dialog shown. Pages take paths from their kind and
    // index, the background path depends on the layout, and the back cover always ends up at
    // ModifiedBackCover. The last case is built here to cover an oldest-layout file whose expected
    // music flag is 0.
    const Case cases[] = {
        { "-108", sampleprojects::layout108(), { "/pic/1.swf", "/pic/2.jpg" }, "ba", "/back/back.jpg", false, 1 },
        { "-107", sampleprojects::layout107(), { "/pic/1.swf" }, "b", "/back/back.jpg", true, 1 },
        { "-106", sampleprojects::layout106(), { "/pic/1.jpg" }, "a", "/back/bg.jpg", true, 1 },
        { "oldest",
          sampleprojects::oldestLayout(),
          { "/pic/1.jpg", "/pic/2.jpg", "/pic/3.jpg" },
          "bbb",
          "/back/bg.jpg",
          true,
          1 },
        { "oldest without music",
          ProjectBytes().word(1).word(0).member("P1").member("C").raw("BACK"),
          { "/pic/1.jpg" },
          "b",
          "/back/bg.jpg",
          true,
          0 },
    };
    for (const Case &c : cases) {
        write(projectPath, c.bytes.bytes());
        ui.shown.clear();
        openFrom(projectPath);
        EXPECT_EQ(ui.shown.size(), 1u) << c.name;
        const PageList &pages = session->pages();
        ASSERT_EQ(pages.count(), static_cast<int>(c.pagePaths.size())) << c.name;
        for (int i = 1; i <= pages.count(); ++i) {
            EXPECT_EQ(pages.at(i).path, root + c.pagePaths[static_cast<std::size_t>(i - 1)]) << c.name;
            EXPECT_EQ(read(pages.at(i).path), "P" + std::to_string(i)) << c.name;
        }
        EXPECT_EQ(pages.kinds(), c.kinds) << c.name;
        const ProjectState &s = session->state();
        EXPECT_EQ(s.backgroundPath, root + c.background) << c.name;
        // The background must exist on disk after opening, since a later save reads it.
        EXPECT_TRUE(fileExists(s.backgroundPath)) << c.name << ": a later save needs it";
        EXPECT_EQ(s.coverPath.empty(), !c.ownCover) << c.name;
        EXPECT_EQ(s.backCoverPath, at(names::ModifiedBackCover)) << c.name;
        EXPECT_EQ(read(at(names::ModifiedBackCover)), "BACK") << c.name;
        EXPECT_EQ(s.musicFlag, c.musicFlag) << c.name;
        EXPECT_EQ(s.contentsFlag, 0) << c.name;
        EXPECT_EQ(s.savedFlag, 1) << c.name;
        EXPECT_EQ(read(at(names::CoverPreviewPicture)), c.ownCover ? "C" : "default cover") << c.name;
    }
}

// A -106 project with its own background is reopened and saved again; the new file must hold that
// background as a length-prefixed member.
TEST_F(ProjectFileOperationsTest, OlderPicturesProjectSavesAgainWithItsBackground)
{
    write(projectPath,
          ProjectBytes()
              .word(-106)
              .word(1)
              .word(0)
              .member("P1")
              .member("C")
              .member("own background")
              .member("MAN")
              .member("BACK")
              .bytes());
    openFrom(projectPath);
    ASSERT_EQ(session->state().savedFlag, 1);
    const std::string again = temp->path() + "/again.vq";
    saveTo(again);
    EXPECT_EQ(ui.shown.back(), "notice 杂志保存成功!");
    const std::string bytes = platform::readSmallFile(again, 1 << 20).value_or("");
    EXPECT_NE(bytes.find(ProjectBytes().member("own background").bytes()), std::string::npos);
}

// A successful open at start clears openAtStart and shows no dialog. A missing file leaves the
// flag set, shows kTooOld and resets to empty. An empty path does nothing at all.
TEST_F(ProjectFileOperationsTest, OpenAtStart)
{
    makeTwoPageMagazine();
    saveTo(projectPath);
    session->beginNewMagazine();
    ProjectState &s = session->state();
    s.openAtStart = 1;
    s.openProjectPath = projectPath;
    ui.shown.clear();

    operations->openAtStart();
    EXPECT_EQ(s.openAtStart, 0);
    EXPECT_EQ(session->pages().count(), 2);
    EXPECT_EQ(s.savedFlag, 1);
    EXPECT_TRUE(ui.shown.empty()) << "no dialog at start";

    s.openAtStart = 1;
    s.openProjectPath = temp->path() + "/missing.vq";
    operations->openAtStart();
    EXPECT_EQ(s.openAtStart, 1);
    EXPECT_EQ(ui.shown, Calls { kTooOld });
    expectEmptyMagazine();

    s.openProjectPath.clear();
    ui.shown.clear();
    controls.calls.clear();
    operations->openAtStart();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(controls.calls.empty()) << "an empty path is never opened";
}
