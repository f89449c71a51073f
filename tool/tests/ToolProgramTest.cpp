/*
 * Runs the built tool as a child process. The first test checks that a JPEG given with the suffix
 * /1 comes back 700 pixels wide instead of 900. It also checks that every bad argument still ends
 * with status 0. The second test puts a scripted tool-message beside a copy of the tool and checks
 * the three arguments it gets while DISPLAY is set.
 */
#include "TestPictures.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Process.h"
#include "tool/formats/PictureFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace tool;
using namespace tool::testing;

// The built program, as the editor runs it: one argument, status 0 whatever happens.
TEST(ToolProgramTest, RunsEndToEndAndAlwaysEndsWithZero)
{
    // No display: the message goes to standard error only.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    auto temp = platform::PrivateTempFolder::create("quib-tool-program-");
    ASSERT_TRUE(temp);
    const std::string program = std::string(QUIB_PROGRAM_DIR) + "/tool";
    const std::string picture = temp->path() + "/page.jpg";
    ASSERT_TRUE(writeFile(picture, *PictureFile::encode("x.jpg", patterned(900, 300, 24))));

    EXPECT_EQ(platform::runAndWait(program, { picture + "/1" }), 0);
    RasterImage image;
    const std::string bytes = readFile(picture);
    ASSERT_TRUE(PictureFile::read("x.jpg", view(bytes), image).read);
    EXPECT_EQ(image.width(), 700);
    EXPECT_EQ(image.height(), 300);

    ASSERT_TRUE(writeFile(temp->path() + "/bad.bmp", "BM"));
    // A two-byte non-picture, a bare "0", an empty argument and the suffix /7 must all end with 0.
    for (const std::string &argument : { temp->path() + "/bad.bmp/0", std::string("0"), std::string(), picture + "/7" })
        EXPECT_EQ(platform::runAndWait(program, { argument }), 0) << argument;
    EXPECT_EQ(platform::runAndWait(program, {}), 0);
    // The broken file must be left byte for byte as it was.
    EXPECT_EQ(readFile(temp->path() + "/bad.bmp"), "BM");
}

// With a display, the message is handed to the helper beside the tool, started without waiting.
TEST(ToolProgramTest, ShowsTheReadFailureThroughTheHelperWhenADisplayIsPresent)
{
    auto temp = platform::PrivateTempFolder::create("quib-tool-helper-");
    ASSERT_TRUE(temp);
    // The tool is copied so the scripted helper can sit beside it in the temporary folder.
    const std::string program = temp->path() + "/tool";
    ASSERT_TRUE(platform::copyFile(std::string(QUIB_PROGRAM_DIR) + "/tool", program));
    const std::string record = temp->path() + "/shown.txt";
    const std::string helper = temp->path() + "/tool-message";
    // The script writes a .part file and then renames it, so the poll below never reads half a
    // record.
    ASSERT_TRUE(writeFile(helper,
                          "#!/bin/sh\nprintf '%s|%s|%s' \"$1\" \"$2\" \"$3\" > " + record + ".part && mv " + record
                              + ".part " + record + "\n"));
    ASSERT_TRUE(platform::makeExecutable(helper));

    ::setenv("DISPLAY", ":99", 1);
    const auto status = platform::runAndWait(program, { temp->path() + "/missing.jpg/0" });
    ::unsetenv("DISPLAY");
    // DISPLAY was cleared just above, before any check, so later tests never see it.
    EXPECT_EQ(status, 0);
    std::string shown;
    // The tool does not wait for the helper, so the record is polled for up to 500 × 10 ms, about
    // 5 seconds.
    for (int i = 0; i < 500 && shown.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        shown = readFile(record);
    }
    EXPECT_EQ(shown, "information|错误|读取文件失败，此格式无效或不支持");
}
