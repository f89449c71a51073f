/*
 * Checks the path helpers: normalizePath folds any run of forward slashes and backslashes into one
 * '/', parentFolder and fileName split on either separator, and on disk both spellings of a path
 * reach the same file.
 */
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Paths, NormaliseFoldsBothSeparatorSpellings)
{
    struct Case {
        const char *in;
        const char *out;
    } cases[] = {
        {"/r\\back\\back.jpg", "/r/back/back.jpg"},
        {"/r//back//back.jpg", "/r/back/back.jpg"},
        {"/r\\\\x//\\y", "/r/x/y"},
        {"/my root/with spaces//skin\\bg.jpg", "/my root/with spaces/skin/bg.jpg"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizePath(c.in), c.out) << c.in;
}

TEST(Paths, ParentAndFileName)
{
    EXPECT_EQ(parentFolder("/a/b/quib"), "/a/b");
    EXPECT_EQ(parentFolder("/quib"), "/");
    // A backslash counts as a separator, so a drive-style path's parent is "C:".
    EXPECT_EQ(parentFolder("C:\\quib.exe"), "C:");
    EXPECT_EQ(parentFolder("quib"), "");
    EXPECT_EQ(fileName("/a/b\\c.jpg"), "c.jpg");
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
}

TEST(Paths, BothSpellingsNameOneFileOnDisk)
{
    auto temp = PrivateTempFolder::create("quib-paths-test-");
    ASSERT_TRUE(temp);
    const std::string root = temp->path() + "/with spaces";
    // makeFolders accepts the backslash spelling, and the later "/back" lookup finds the folder it
    // made.
    ASSERT_TRUE(makeFolders(root + "\\back"));

    ASSERT_TRUE(writeFileAtomically(root + "//back//back.jpg", "one"));
    EXPECT_EQ(readSmallFile(root + "\\back\\back.jpg", 100), "one");
    ASSERT_TRUE(writeFileAtomically(root + "\\back\\back.jpg", "two"));
    EXPECT_EQ(readSmallFile(root + "//back//back.jpg", 100), "two");
    // A single entry shows that both spellings wrote the same back.jpg.
    EXPECT_EQ(folderEntries(root + "/back").size(), 1u);
}
