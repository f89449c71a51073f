/*
 * Exercises the FileSystem helpers inside a fresh PrivateTempFolder for each test: copying with
 * and without overwrite, failed copies, moving, deleting, lengths, permission changes, the size
 * cap of readSmallFile, and removeTree beside a symbolic link. Files are made with
 * writeFileAtomically and checked with the module's own readers and with folderEntries counts. The
 * working folder's name holds a space, so every path passes through one.
 */
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;

namespace {

class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto made = PrivateTempFolder::create("quib-fs-test-");
        ASSERT_TRUE(made);
        // The created folder is moved into the fixture's optional, so it lives, with its contents,
        // until the fixture is destroyed.
        temp.emplace(std::move(*made));
        dir = temp->path() + "/a folder";
        ASSERT_TRUE(makeFolders(dir));
    }
    std::string at(const std::string &name) const { return dir + "/" + name; }

    std::optional<PrivateTempFolder> temp;
    std::string dir;
};

} // namespace

TEST_F(FileSystemTest, CopyOverwritesAndKeepsNoTemporaries)
{
    ASSERT_TRUE(writeFileAtomically(at("src"), "new content"));
    ASSERT_TRUE(writeFileAtomically(at("dst"), "old"));
    // With overwrite set to false, an existing target is refused and keeps its old content.
    EXPECT_FALSE(copyFile(at("src"), at("dst"), false));
    EXPECT_EQ(readSmallFile(at("dst"), 100), "old");
    EXPECT_TRUE(copyFile(at("src"), at("dst")));
    EXPECT_EQ(readSmallFile(at("dst"), 100), "new content");
    // Only src and dst remain, so copying left no temporary file beside them.
    EXPECT_EQ(folderEntries(dir).size(), 2u);
}

TEST_F(FileSystemTest, FailedCopyLeavesTargetAsItWas)
{
    ASSERT_TRUE(writeFileAtomically(at("dst"), "kept"));
    EXPECT_FALSE(copyFile(at("missing"), at("dst")));
    EXPECT_FALSE(copyFile(dir, at("dst"))) << "a folder is not copied as a file";
    EXPECT_EQ(readSmallFile(at("dst"), 100), "kept");
    // Neither failed copy left a partial or temporary file behind.
    EXPECT_EQ(folderEntries(dir).size(), 1u);
}

TEST_F(FileSystemTest, MoveDeleteLength)
{
    ASSERT_TRUE(writeFileAtomically(at("f"), std::string(1234, 'x')));
    EXPECT_EQ(fileLength(at("f")), 1234);
    EXPECT_TRUE(moveFile(at("f"), at("g")));
    EXPECT_FALSE(fileExists(at("f")));
    EXPECT_EQ(fileLength(at("g")), 1234);
    EXPECT_FALSE(fileLength(dir)) << "a folder has no file length";
    EXPECT_TRUE(deleteFile(at("g")));
    // A second delete of the same file reports failure.
    EXPECT_FALSE(deleteFile(at("g")));
    EXPECT_FALSE(fileLength(at("g")));
}

TEST_F(FileSystemTest, MakeWritableAndExecutable)
{
    ASSERT_TRUE(writeFileAtomically(at("ro"), "x"));
    ASSERT_EQ(::chmod(at("ro").c_str(), 0444), 0);
    EXPECT_FALSE(isWritable(at("ro")));
    EXPECT_TRUE(makeWritable(at("ro")));
    EXPECT_TRUE(isWritable(at("ro")));
    EXPECT_TRUE(makeExecutable(at("ro")));
    struct stat st {};
    ASSERT_EQ(::stat(at("ro").c_str(), &st), 0);
    // Starting from read-only 0444, makeWritable and makeExecutable together leave
    // read/write/execute for the owner and read/execute for everyone else.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST_F(FileSystemTest, ReadSmallFileRefusesOversize)
{
    ASSERT_TRUE(writeFileAtomically(at("big"), std::string(100, 'x')));
    // The limit is inclusive: a 100-byte file fails with a limit of 99 and reads with a limit of
    // 100.
    EXPECT_FALSE(readSmallFile(at("big"), 99));
    EXPECT_TRUE(readSmallFile(at("big"), 100));
}

TEST_F(FileSystemTest, RemoveTreeDoesNotFollowLinks)
{
    const std::string outside = temp->path() + "/outside";
    ASSERT_TRUE(makeFolders(outside));
    ASSERT_TRUE(writeFileAtomically(outside + "/keep", "k"));
    ASSERT_TRUE(makeFolders(at("tree/sub")));
    // The link inside the tree points at a folder outside it, so removeTree must delete the link
    // itself and leave the outside file in place.
    ASSERT_EQ(::symlink(outside.c_str(), at("tree/sub/link").c_str()), 0);
    EXPECT_TRUE(removeTree(at("tree")));
    EXPECT_FALSE(fileExists(at("tree")));
    EXPECT_TRUE(fileExists(outside + "/keep"));
}
