/*
 * Tests the child-process helpers using /bin/sh and /bin/true: the exit status runAndWait returns,
 * how arguments reach the child, that startDetached does not wait for the child, and that
 * executablePath names this test binary.
 */
#include "platform/ExecutablePath.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace platform;

TEST(Process, RunAndWaitReportsExitStatus)
{
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "exit 7"}), 7);
    EXPECT_EQ(runAndWait("/bin/true", {}), 0);
    EXPECT_FALSE(runAndWait("/no/such/program", {}));
    EXPECT_FALSE(runAndWait("/bin/sh", {"-c", "kill -9 $$"})) << "killed is not a normal end";
}

TEST(Process, ArgumentsPassUnsplitAndUninterpreted)
{
    auto temp = PrivateTempFolder::create("quib-proc-test-");
    ASSERT_TRUE(temp);
    const std::string out = temp->path() + "/out file";
    // Under sh -c, the first argument after the script becomes $0 (the output path) and the rest
    // become $@. printf writes each with a '|' after it, so getting back the literal "a b",
    // "$HOME" and ";x" shows each argument arrived whole and unexpanded.
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "$HOME", ";x"}), 0);
    EXPECT_EQ(readSmallFile(out, 100), "a b|$HOME|;x|");
}

TEST(Process, StartDetachedReturnsAtOnce)
{
    auto temp = PrivateTempFolder::create("quib-proc-test-");
    ASSERT_TRUE(temp);
    const std::string marker = temp->path() + "/started";
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(startDetached("/bin/sh", {"-c", "sleep 0.3; touch \"$0\"", marker}));
    // The child sleeps 0.3 s before touching the marker, so a return within 250 ms shows
    // startDetached did not wait.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(250));
    EXPECT_FALSE(fileExists(marker));
    // Polls up to 100 times at 50 ms intervals, about five seconds in all.
    for (int i = 0; i < 100 && !fileExists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(fileExists(marker));
    EXPECT_FALSE(startDetached("/no/such/program", {}));
}

TEST(Process, ExecutableFolderHoldsThisTest)
{
    const auto path = executablePath();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, *executableFolder() + "/platform_tests");
}
