/*
 * Checks that PrivateTempFolder::create makes an owner-only folder whose path contains the prefix,
 * that destroying the object removes the folder with its nested contents, that two folders get
 * different paths, and that release() leaves the folder on disk for the caller to remove.
 */
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;

TEST(PrivateTempFolder, PrivateAndRemovedWithContents)
{
    std::string path;
    {
        auto folder = PrivateTempFolder::create("quib-private-test-");
        ASSERT_TRUE(folder);
        path = folder->path();
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // 0700 means only the owner may read, write or enter the folder.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_NE(path.find("quib-private-test-"), std::string::npos);
        ASSERT_TRUE(makeFolders(path + "/temp/pic"));
        ASSERT_TRUE(writeFileAtomically(path + "/temp/pic/1.swf", "x"));
    }
    EXPECT_FALSE(fileExists(path));
}

TEST(PrivateTempFolder, TwoFoldersDifferAndReleaseKeeps)
{
    auto a = PrivateTempFolder::create("quib-private-test-");
    auto b = PrivateTempFolder::create("quib-private-test-");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->path(), b->path());
    const std::string kept = a->path();
    a->release();
    a.reset();
    EXPECT_TRUE(isDirectory(kept));
    EXPECT_TRUE(removeTree(kept));
}
