/*
 * Tests the files PlayerFiles puts in place for the preview and for a build. preparePreview writes
 * the preview manifest and copies each page into the preview folder under its position and kind.
 * It also copies the covers, or their defaults, and the working background, and then it shows the
 * preview movie. prepareBuildFiles moves the player template to its build-time name, stores the
 * build paths and page count in the state and writes the build manifest. Contents come from the
 * same session state that ContentsEditor fills.
 */
#include "authoring/workspace/PlayerFiles.h"
#include "authoring/workspace/ContentsEditor.h"
#include "authoring/workspace/tests/SessionFixture.h"

using platform::fileExists;

class PlayerFilesTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        files.emplace(*session);
    }
    // Preview copies land in root/all/pic, and these tests read them there by name.
    std::string previewFile(const std::string &name) { return read(root + "/all/pic/" + name); }

    std::optional<PlayerFiles> files;
};

TEST_F(PlayerFilesTest, PreviewOfAnEmptyMagazine)
{
    put(names::Background, "working background");
    files->preparePreview();

    EXPECT_EQ(read(at(names::PreviewManifest)),
              "&book_speed=13&pages=3&file1=fengmian.jpg&file2=1.jpg&file3=fengdi.jpg&");
    // With no cover of its own, the preview uses the shipped default texts that SessionFixture put
    // in place.
    EXPECT_EQ(previewFile("fengmian.jpg"), "default cover");
    // An empty magazine still shows one page, filled with the placeholder, which matches
    // file2=1.jpg in the manifest.
    EXPECT_EQ(previewFile("1.jpg"), "placeholder page");
    EXPECT_EQ(previewFile("fengdi.jpg"), "default back cover");
    EXPECT_EQ(read(at(names::PreviewBackground)), "working background");
    // The preview movie is the only window call, and it is made after the files it reads are in
    // place.
    EXPECT_EQ(controls.calls, std::vector<std::string> { "movie preview " + root + "/all/index.swf" });
}

TEST_F(PlayerFilesTest, PreviewCopiesPagesByKindAndOwnCovers)
{
    session->pages().append({ outside("one.jpg", "picture one"), PageEntry::Picture });
    session->pages().append({ outside("two.swf", "movie two"), PageEntry::Movie });
    session->state().coverPath = outside("cover.jpg", "own cover");
    session->state().backCoverPath = outside("back.jpg", "own back cover");
    // A stale 1.jpg from an earlier preview must be overwritten by page one.
    write(root + "/all/pic/1.jpg", "stale page");

    files->preparePreview();

    EXPECT_EQ(read(at(names::PreviewManifest)),
              "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.jpg&file3=2.swf&file4=fengdi.jpg&");
    EXPECT_EQ(previewFile("1.jpg"), "picture one");
    EXPECT_EQ(previewFile("2.swf"), "movie two");
    // The movie at position 2 is copied only as 2.swf; no picture with that number is made.
    EXPECT_FALSE(fileExists(root + "/all/pic/2.jpg"));
    EXPECT_EQ(previewFile("fengmian.jpg"), "own cover");
    EXPECT_EQ(previewFile("fengdi.jpg"), "own back cover");
}

TEST_F(PlayerFilesTest, BuildFilesRenameTheTemplateAndWriteTheManifest)
{
    session->pages().append({ outside("one.jpg", "1"), PageEntry::Picture });
    session->pages().append({ outside("two.swf", "2"), PageEntry::Movie });

    files->prepareBuildFiles();

    const ProjectState &s = session->state();
    EXPECT_FALSE(fileExists(at(names::PlayerTemplate)));
    // The template is moved, not copied: its old name is gone and the new name holds its content.
    EXPECT_EQ(read(at(names::PlayerDuringBuild)), "player");
    EXPECT_EQ(s.playerExePath, root + "/vrb/magzine.exe");
    EXPECT_EQ(s.buildManifestPath, root + "/pic/flash.txt");
    EXPECT_EQ(s.buildMoviePath, root + "/build/index.swf");
    EXPECT_EQ(s.buildPageCount, 2);
    EXPECT_EQ(read(at(names::BuildManifest)),
              "&book_speed=13&pages=4&file1=fengmian.jpg&file2=1.swf&file3=2.swf&file4=fengdi.jpg&");
    // After a build with no contents table, no contents list file exists.
    EXPECT_FALSE(fileExists(at(names::ContentsList)));

    // The template already carries its build-time name: tolerated, nothing lost.
    session->pages().removeAt(2);
    // This second build runs with the template already moved, and the page count and manifest
    // follow the one remaining page.
    files->prepareBuildFiles();
    EXPECT_EQ(read(at(names::PlayerDuringBuild)), "player");
    EXPECT_EQ(session->state().buildPageCount, 1);
    EXPECT_EQ(read(at(names::BuildManifest)),
              "&book_speed=13&pages=3&file1=fengmian.jpg&file2=1.swf&file3=fengdi.jpg&");
}

TEST_F(PlayerFilesTest, EveryBuildRepeatsTheContentsRecord)
{
    ContentsEditor editor(*session, ui);
    editor.onCommand("info", "a,b");
    files->prepareBuildFiles();
    files->prepareBuildFiles();
    // The list holds three identical records, one from info and one more from each build, so the
    // file grows with every build.
    EXPECT_EQ(read(at(names::ContentsList)), "1&listlist=a,b&1&listlist=a,b&1&listlist=a,b&");
    EXPECT_EQ(read(at(names::BuildManifest)),
              "&book_speed=13&pages=2&file1=fengmian.jpg&file2=fengdi.jpg&contents=a|||b&");
}
