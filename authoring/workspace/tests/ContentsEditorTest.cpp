/*
 * Tests the contents editor by sending commands through onCommand, or by calling open, and then
 * checking the project state, the contents list file, the recorded window calls and the recorded
 * dialogs. Command names are matched exactly. "info" records a table, "list_num" sets the number
 * that starts later records, "none" forgets the table and "back" only restores the layout. The
 * last test shows that near misses of these names change nothing.
 */
#include "authoring/workspace/ContentsEditor.h"
#include "authoring/workspace/FlipbookManifest.h"
#include "authoring/workspace/tests/SessionFixture.h"

using Calls = std::vector<std::string>;

class ContentsEditorTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // The editor is built after SessionFixture::SetUp so it binds to the session the fixture
        // has just initialised; std::optional lets it be created this late.
        editor.emplace(*session, ui);
    }
    std::string contentsList() { return read(at(names::ContentsList)); }

    std::optional<ContentsEditor> editor;
};

TEST_F(ContentsEditorTest, OpenShowsTheEditor)
{
    editor->open();
    EXPECT_EQ(session->state().contentsEditorShown, 1);
    // The layout changes first, then the contents movie is shown, and the file buttons are enabled
    // last.
    const Calls expected
        = { "contentsEditorLayout", "movie contents " + root + "/index/index.swf", "enableFileButtons" };
    EXPECT_EQ(controls.calls, expected);
}

TEST_F(ContentsEditorTest, InfoKeepsTheTableAndAppendsItsRecord)
{
    editor->onCommand("info", "A,B,C");

    const ProjectState &s = session->state();
    // Commas become "|||" separators, so "A,B,C" gives "A|||B|||C", while the raw text is kept in
    // contentsInfoText.
    EXPECT_EQ(s.contentsText, "A|||B|||C");
    EXPECT_EQ(s.contentsInfoText, "A,B,C");
    EXPECT_EQ(s.contentsFlag, 1);
    EXPECT_EQ(s.contentsListPath, at(names::ContentsList));
    // With no list_num command yet, the record starts with the start value "1".
    EXPECT_EQ(contentsList(), "1&listlist=A,B,C&");
    EXPECT_EQ(ui.shown, Calls { "notice 导入成功，请在预览模式中观看!" });
    EXPECT_EQ(controls.calls, Calls { "editingLayout" });

    // Because contentsFlag is now 1, the stored table reaches the preview manifest as a trailing
    // contents field.
    const std::string manifest = FlipbookManifest::previewText(session->pages(), s);
    EXPECT_TRUE(manifest.ends_with("&file3=fengdi.jpg&contents=A|||B|||C&")) << manifest;
}

TEST_F(ContentsEditorTest, ListNumberStartsTheNextRecord)
{
    editor->onCommand("list_num", "3,7");
    // list_num only switches to the main movie; it writes no file and shows no notice.
    EXPECT_EQ(controls.calls, Calls { "mainMovieOnly" });
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(platform::fileExists(at(names::ContentsList)));

    editor->onCommand("info", "一,二");
    editor->onCommand("info", "x");
    // Each info appends one record and does not replace the file, and every record starts with the
    // last list number, here "3,7".
    EXPECT_EQ(contentsList(), "3,7&listlist=一,二&3,7&listlist=x&");
}

TEST_F(ContentsEditorTest, NoneForgetsTheTable)
{
    editor->onCommand("list_num", "2");
    editor->onCommand("info", "a,b");
    ui.shown.clear();
    controls.calls.clear();

    editor->onCommand("none", "");

    const ProjectState &s = session->state();
    EXPECT_EQ(s.contentsFlag, 0);
    // All three texts go back to "1", the same start value the session begins with.
    EXPECT_EQ(s.contentsText, "1");
    EXPECT_EQ(s.listNumText, "1");
    EXPECT_EQ(s.contentsInfoText, "1");
    EXPECT_FALSE(platform::fileExists(at(names::ContentsList)));
    EXPECT_EQ(ui.shown, Calls { "notice 目录已经清空!" });
    EXPECT_EQ(controls.calls, Calls { "editingLayout" });

    // Again, with no file left: still reset and told.
    editor->onCommand("none", "");
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(ContentsEditorTest, BackLeavesTheTableAsItWas)
{
    editor->onCommand("info", "a,b");
    controls.calls.clear();
    editor->onCommand("back", "ignored");
    // back leaves the table and the flag as info set them, and it restores the preview button
    // before the editing layout.
    EXPECT_EQ(session->state().contentsText, "a|||b");
    EXPECT_EQ(session->state().contentsFlag, 1);
    EXPECT_EQ(controls.calls, (Calls { "restorePreviewButton", "editingLayout" }));
}

TEST_F(ContentsEditorTest, OtherCommandsAreIgnored)
{
    // Each of these differs from a real command in case, a trailing space or newline, a hyphen in
    // place of the underscore, or by being empty.
    for (const char *command : { "Info", "INFO", "info ", "None", "back\n", "list-num", "" })
        editor->onCommand(command, "a,b");
    const ProjectState &s = session->state();
    EXPECT_EQ(s.contentsFlag, 0);
    EXPECT_EQ(s.contentsText, "1");
    EXPECT_EQ(s.listNumText, "1");
    EXPECT_TRUE(controls.calls.empty());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(platform::fileExists(at(names::ContentsList)));
}
