/*
 * Tests how Workspace builds paths and how it changes files on disk. The path tests need no disk:
 * the root replaces the leading "%s" as plain text, a number fills "%d", and doubled separators
 * collapse. The disk tests create every folder in a private temporary folder. They check that
 * clearing removes files at every depth but keeps the folders and does not follow links, that a
 * missing folder is tolerated, and that discarding previews deletes only the four preview files.
 */
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/Workspace.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

using platform::fileExists;
using platform::isDirectory;
using platform::writeFileAtomically;

TEST(WorkspacePath, FormatsWithRootAndNumber)
{
    const Workspace w("/opt/my quib");
    struct Case {
        std::string got;
        const char *expected;
    } cases[] = {
        {w.path(names::Background), "/opt/my quib/back/back.jpg"},
        {w.path("%s//back//back.jpg"), "/opt/my quib/back/back.jpg"},
        {w.path(names::ModifiedPage, 12), "/opt/my quib/modify/quib12.jpg"},
        {w.path(names::OpenedMoviePage, 3), "/opt/my quib/pic/3.swf"},
        {w.path(names::WelcomeMovie), "/opt/my quib/2.swf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(WorkspacePath, RootWithPercentSignsIsNotFormatted)
{
    // The root is inserted as text and not used as a format, so its "%d" and "%s" stay as they are
    // and only the format's "%d" takes the 5.
    const Workspace w("/home/a%d%s");
    EXPECT_EQ(w.path(names::ModifiedPage, 5), "/home/a%d%s/modify/quib5.jpg");
}

TEST(WorkspacePath, RootInFileSystemRoot)
{
    // An executable in the top folder gives the bare root; paths still follow from it.
    const Workspace w("");
    // An empty root leaves the path starting at the format's own separator.
    EXPECT_EQ(w.path(names::DefaultBackground), "/skin/bg.jpg");
}

class WorkspaceOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto made = platform::PrivateTempFolder::create("quib-workspace-test-");
        ASSERT_TRUE(made);
        temp.emplace(std::move(*made));
        workspace.emplace(temp->path() + "/program folder");
        // Every disk test starts with all folders created; SetUp stops at this ASSERT otherwise.
        ASSERT_TRUE(workspace->createMissingFolders());
    }
    std::string at(const char *format) const { return workspace->path(format); }

    std::optional<platform::PrivateTempFolder> temp;
    std::optional<Workspace> workspace;
};

TEST_F(WorkspaceOnDisk, CreatesEveryFolder)
{
    for (const char *folder : names::AllFolders)
        EXPECT_TRUE(isDirectory(at(folder))) << folder;
}

TEST_F(WorkspaceOnDisk, ClearFolderFilesRemovesFilesAtEveryDepthKeepsFolders)
{
    const std::string pic = at(names::PicFolder);
    ASSERT_TRUE(platform::makeFolders(pic + "/a/b/c"));
    for (const char *file : {"/1.jpg", "/a/2.jpg", "/a/b/3.swf", "/a/b/c/.hidden"})
        ASSERT_TRUE(writeFileAtomically(pic + file, "x"));
    // A link to a folder outside is removed, not followed.
    const std::string outside = temp->path() + "/outside";
    ASSERT_TRUE(platform::makeFolders(outside));
    ASSERT_TRUE(writeFileAtomically(outside + "/keep.jpg", "k"));
    // Uses the POSIX symlink call, so this test needs a system that allows links.
    ASSERT_EQ(::symlink(outside.c_str(), (pic + "/a/link").c_str()), 0);

    workspace->clearFolderFiles(names::PicFolder);

    for (const char *folder : {"", "/a", "/a/b", "/a/b/c"}) {
        EXPECT_TRUE(isDirectory(pic + folder)) << folder;
        // Each folder may keep at most its one sub-folder: pic keeps a, a keeps b and b keeps c,
        // so the link inside a must be gone.
        EXPECT_TRUE(platform::folderEntries(pic + folder).size() <= 1) << folder;
    }
    // The deepest folder held only the hidden file, so it must now be empty.
    EXPECT_TRUE(platform::folderEntries(pic + "/a/b/c").empty());
    EXPECT_FALSE(fileExists(pic + "/a/link"));
    // The file behind the link survives, which shows the clear removed the link itself and did not
    // follow it.
    EXPECT_TRUE(fileExists(outside + "/keep.jpg"));
}

TEST_F(WorkspaceOnDisk, ClearMissingFolderIsHarmless)
{
    // The folder does not exist, so the call must return without throwing; SUCCEED only marks that
    // the end was reached.
    Workspace::clearFolderFiles(temp->path() + "/nowhere");
    SUCCEED();
}

TEST_F(WorkspaceOnDisk, DiscardPreviewFilesDeletesTheFourAndNothingElse)
{
    const char *previews[] = {names::PreviewManifest, names::PreviewPicture, names::CoverPreviewPicture,
                              names::PreviewMovieFile};
    for (const char *file : previews)
        ASSERT_TRUE(writeFileAtomically(at(file), "x"));
    // The preview background sits beside the preview files but is not one of the four, so it must
    // remain.
    ASSERT_TRUE(writeFileAtomically(at(names::PreviewBackground), "keep"));

    workspace->discardPreviewFiles();

    for (const char *file : previews)
        EXPECT_FALSE(fileExists(at(file))) << file;
    EXPECT_TRUE(fileExists(at(names::PreviewBackground)));
}
