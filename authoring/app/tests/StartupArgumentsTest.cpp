/*
 * Checks ParseProjectArgument: only the first argument counts and it is trimmed; a path to
 * quib.exe leaves openAtStart 0 and any other argument sets it to 1; shouldOpen is true only when
 * a non-empty path was kept.
 */
#include "authoring/app/StartupArguments.h"

#include <gtest/gtest.h>

TEST(ProjectArgument, Rules)
{
    struct Case {
        std::vector<std::string> arguments;
        int openAtStart;
        std::string path;
        bool opens;
    } cases[] = {
        {{}, 0, "", false},
        {{"/home/a/my book.vq"}, 1, "/home/a/my book.vq", true},
        {{"  /home/a/b.vq  "}, 1, "/home/a/b.vq", true},
        {{"/opt/quib/quib.exe"}, 0, "", false},
        {{"/home/a/PROJECT.EXE"}, 1, "/home/a/PROJECT.EXE", true}, // compared case-sensitively
        {{"   "}, 1, "", false},                                    // empty path is never opened
        {{"/a/b.vq", "/c/d.vq"}, 1, "/a/b.vq", true},
    };
    for (const auto &c : cases) {
        const ProjectArgument got = ParseProjectArgument(c.arguments);
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(got.openAtStart, c.openAtStart) << label;
        EXPECT_EQ(got.openProjectPath, c.path) << label;
        EXPECT_EQ(got.shouldOpen(), c.opens) << label;
    }
}
