/*
 * Tests the built quib program itself. Its bytes must hold the MarkerRecord marker word exactly
 * once, on a four-byte boundary and followed by a zero word. Started from a copy in a folder whose
 * name has spaces, with no display, it must copy the default background and create every workspace
 * folder. On SIGTERM it must exit normally with status 0, having deleted the contents list left
 * beforehand and kept the folders.
 */
#include "authoring/app/MarkerRecord.h"
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/Workspace.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// QUIB_PROGRAM_DIR is a macro supplied by the build; both tests read or copy the program from
// there.
const std::string builtQuib = std::string(QUIB_PROGRAM_DIR) + "/quib";

} // namespace

TEST(QuibProgram, MarkerRecordStandsOnceAlignedAndFollowedByZero)
{
    // Reads at most 256 MiB; an empty result fails the test at once.
    const auto bytes = platform::readSmallFile(builtQuib, 256u << 20);
    ASSERT_TRUE(bytes);
    const std::uint32_t marker = MarkerRecord::markerWord();
    char pattern[4];
    // The word's four bytes in host order become the search pattern.
    std::memcpy(pattern, &marker, 4);

    std::vector<std::size_t> found;
    // Searching again one byte after each hit finds overlapping occurrences too.
    for (auto at = bytes->find(pattern, 0, 4); at != std::string::npos; at = bytes->find(pattern, at + 1, 4))
        found.push_back(at);
    ASSERT_EQ(found.size(), 1u) << "the marker word must occur exactly once in quib";
    EXPECT_EQ(found[0] % 4, 0u);
    // The file needs room for the marker and the word after it before that word is read.
    ASSERT_LE(found[0] + 8, bytes->size());
    // Starts at 1 so that only the copied bytes can make it zero.
    std::uint32_t next = 1;
    std::memcpy(&next, bytes->data() + found[0] + 4, 4);
    EXPECT_EQ(next, 0u);
}

TEST(QuibProgram, StartsInFolderWithSpacesAndEndsCleanly)
{
    auto temp = platform::PrivateTempFolder::create("quib-program-test-");
    ASSERT_TRUE(temp);
    const Workspace workspace(temp->path() + "/a program folder");
    ASSERT_TRUE(platform::makeFolders(workspace.path(names::SkinFolder)));
    ASSERT_TRUE(platform::makeFolders(workspace.path(names::IndexFolder)));
    ASSERT_TRUE(platform::copyFile(builtQuib, workspace.path("%s/quib")));
    ASSERT_TRUE(platform::writeFileAtomically(workspace.path(names::DefaultBackground), "background"));
    // Planted so that the program's clean-up on normal exit can be seen deleting it.
    ASSERT_TRUE(platform::writeFileAtomically(workspace.path(names::ContentsList), "left from a crash"));

    QProcess quib;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // offscreen lets the window start with no display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    quib.setProcessEnvironment(environment);
    quib.start(QString::fromStdString(workspace.path("%s/quib")), {});
    ASSERT_TRUE(quib.waitForStarted(10000));

    const std::string background = workspace.path(names::Background);
    // Polls up to 200 times at 50 ms, ten seconds in all, for the background the program copies at
    // start.
    for (int i = 0; i < 200 && !platform::fileExists(background); ++i)
        QThread::msleep(50);
    EXPECT_EQ(platform::readSmallFile(background, 100), "background");
    for (const char *folder : names::AllFolders)
        EXPECT_TRUE(platform::isDirectory(workspace.path(folder))) << folder;

    quib.terminate(); // SIGTERM: the window closes normally
    ASSERT_TRUE(quib.waitForFinished(10000));
    EXPECT_EQ(quib.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quib.exitCode(), 0);
    EXPECT_FALSE(platform::fileExists(workspace.path(names::ContentsList))) << "the destroy clean-up ran";
    for (const char *folder : names::AllFolders)
        EXPECT_TRUE(platform::isDirectory(workspace.path(folder))) << folder;
}
