/*
 * Tests the editor window as a whole: which buttons and menu items are enabled before and after
 * NewCommand, when the save question is asked on new and exit, how closing removes working files,
 * key handling, preview while maximised, links and help handed to the desktop, the contents
 * editor's commands, and importing music, an icon and a background. Buttons are looked up by stem
 * names and menu items by menu and numeric id. Queued confirm, open and save answers drive each
 * dialog, and the person's log counts what was shown.
 */
#include "EditorFixture.h"

namespace {

using EditorWindow = EditorFixture;

} // namespace

// With no magazine only new and open are usable; the main slot shows WelcomeMovie and the preview
// slot is hidden.
TEST_F(EditorWindow, StartsWithoutAMagazine)
{
    EXPECT_TRUE(controls().button("new").enabled);
    EXPECT_TRUE(controls().button("open").enabled);
    for (const char *stem : {"edit", "pre", "saved", "upload", "build", "cover", "res", "next1", "last1"})
        EXPECT_FALSE(controls().button(stem).enabled) << stem;
    EXPECT_FALSE(controls().menuItemEnabled(Menu::File, 32774));
    EXPECT_FALSE(controls().menuItemEnabled(Menu::Preview, 32773));
    EXPECT_TRUE(controls().menuItemEnabled(Menu::File, 32777));
    EXPECT_EQ(controls().mainSlot().moviePath, at(names::WelcomeMovie));
    EXPECT_TRUE(controls().mainSlot().visible);
    EXPECT_FALSE(controls().previewSlot().visible);
}

// NewCommand enables the editing tools, while the ones tied to a page, the back cover or page
// steps stay off with no content.
TEST_F(EditorWindow, NewEnablesEditingWithoutContent)
{
    editor->onCommand(NewCommand);
    for (const char *stem : {"edit", "pre", "saved", "build", "cover", "index", "res", "music", "bg", "icon"})
        EXPECT_TRUE(controls().button(stem).enabled) << stem;
    for (const char *stem : {"back", "change", "text", "del", "next1", "last1"})
        EXPECT_FALSE(controls().button(stem).enabled) << stem;
    EXPECT_FALSE(controls().menuItemEnabled(Menu::Edit, 32779));
    EXPECT_TRUE(controls().menuItemEnabled(Menu::Edit, 32781));
}

// The save question appears only with pages and savedFlag 0, where Cancel keeps the pages; in the
// other cases NewCommand clears them without asking.
TEST_F(EditorWindow, SaveQuestionOnlyForUnsavedPages)
{
    struct Case {
        const char *name;
        int pages;
        int savedFlag;
        bool asks;
    } cases[] = {
        {"empty", 0, 0, false},
        {"saved", 2, 1, false},
        {"unsaved", 2, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        beginMagazine();
        if (c.pages)
            insertMovies(c.pages);
        state().savedFlag = c.savedFlag;
        const auto asked = person.count(std::string("confirm ") + Editor::SaveQuestion);
        person.confirmAnswers.push_back(UserInterface::Answer::Cancel);
        editor->onCommand(NewCommand);
        EXPECT_EQ(person.count(std::string("confirm ") + Editor::SaveQuestion), asked + (c.asks ? 1 : 0));
        EXPECT_EQ(pages().count(), c.asks ? c.pages : 0) << "Cancel keeps the magazine";
        // Cleared so that a Cancel left unused by a case that did not ask is not carried into the
        // next case.
        person.confirmAnswers.clear();
    }
}

// No to the save question closes the window and deletes the converted page and the preview
// picture.
TEST_F(EditorWindow, ExitWithNoLeavesAndCleansUp)
{
    beginMagazine();
    insert({picture("a.jpg", false)});
    person.confirmAnswers.push_back(UserInterface::Answer::No);
    editor->clickButton("close");
    EXPECT_TRUE(controls().windowClosed);
    EXPECT_FALSE(platform::fileExists(at(names::ModifiedPage, 1)));
    EXPECT_FALSE(platform::fileExists(at(names::PreviewPicture)));
}

// Escape is consumed without closing; F alone is passed on, while F with true as the second
// argument requests the File menu, which menuPoppedUp clears.
TEST_F(EditorWindow, EscapeIsTakenAndNothingCloses)
{
    beginMagazine();
    EXPECT_TRUE(editor->onKey(EditorKey::Escape, false));
    EXPECT_FALSE(controls().windowClosed);
    EXPECT_FALSE(editor->onKey(EditorKey::F, false));
    EXPECT_TRUE(editor->onKey(EditorKey::F, true));
    EXPECT_EQ(controls().menuToPopUp, Menu::File);
    editor->menuPoppedUp();
    EXPECT_FALSE(controls().menuToPopUp);
}

// UpdaterCloseCommand closes at once despite savedFlag 0, asks nothing, and removes the converted
// page and the contents list written just before.
TEST_F(EditorWindow, UpdaterCloseDropsUnsavedWorkWithoutAsking)
{
    beginMagazine();
    insert({picture("a.jpg", false)});
    ASSERT_EQ(state().savedFlag, 0);
    ASSERT_TRUE(platform::writeFileAtomically(at(names::ContentsList), "1&listlist=1&"));
    editor->onCommand(UpdaterCloseCommand);
    EXPECT_TRUE(controls().windowClosed);
    EXPECT_EQ(person.count(std::string("confirm ") + Editor::SaveQuestion), 0);
    EXPECT_FALSE(platform::fileExists(at(names::ModifiedPage, 1)));
    EXPECT_FALSE(platform::fileExists(at(names::ContentsList)));
}

// With the panel shown and the window maximised, pre swaps to the preview slot and hides the main
// slot, page box and panel, recording panelWasVisible 1; close then leaves the preview, not the
// window, un-maximises it and brings the panel back.
TEST_F(EditorWindow, PreviewWhileMaximisedAndLeaving)
{
    beginMagazine();
    insertMovies(1);
    editor->onCommand(ShowPanelCommand);
    editor->clickButton("max");
    ASSERT_TRUE(controls().windowMaximized);
    ASSERT_TRUE(controls().restoreLook);

    editor->clickButton("pre");
    EXPECT_EQ(state().previewMode, 1);
    EXPECT_TRUE(controls().restoreLook) << "already maximised: the max button keeps its look";
    EXPECT_TRUE(controls().previewSlot().visible);
    EXPECT_FALSE(controls().mainSlot().visible);
    EXPECT_FALSE(controls().pageBoxVisible);
    EXPECT_FALSE(controls().sidePanel().visible);
    EXPECT_EQ(state().panelWasVisible, 1);
    EXPECT_TRUE(controls().preLit);
    EXPECT_TRUE(controls().button("edit").enabled);
    EXPECT_FALSE(controls().button("saved").enabled);
    // The preview slot plays WholePreviewPlayer, and a PreviewManifest file is written.
    EXPECT_EQ(controls().previewSlot().moviePath, at(names::WholePreviewPlayer));
    EXPECT_TRUE(platform::fileExists(at(names::PreviewManifest)));

    editor->doubleClickTitle();
    EXPECT_EQ(state().previewMode, 1) << "the title strip does nothing in preview";

    editor->clickButton("close");
    EXPECT_EQ(state().previewMode, 0);
    EXPECT_FALSE(controls().windowMaximized) << "leaving the preview restores the window";
    EXPECT_FALSE(controls().windowClosed);
    EXPECT_TRUE(controls().sidePanel().visible);
    EXPECT_TRUE(controls().mainSlot().visible);
    EXPECT_TRUE(controls().button("saved").enabled);
}

// Forum, home and help need no magazine; each is handed to the person once, as url or document
// entries.
TEST_F(EditorWindow, WebPagesAndHelpGoToTheDesktop)
{
    editor->onCommand(ForumCommand);
    editor->onCommand(HomeCommand);
    editor->onMessage(HelpMessage);
    EXPECT_EQ(person.count("url https://forum/?f=3"), 1);
    EXPECT_EQ(person.count("url https://home/"), 1);
    EXPECT_EQ(person.count("document " + at(names::Help)), 1);
}

// index shows the contents slot instead of the main slot; the info command with A,B stores A|||B,
// the comma becoming three bars, sets contentsFlag and returns to the main slot.
TEST_F(EditorWindow, ContentsEditorCommandsComeBackThroughItsSlot)
{
    beginMagazine();
    editor->clickButton("index");
    EXPECT_TRUE(controls().contentsSlot().visible);
    EXPECT_FALSE(controls().mainSlot().visible);
    EXPECT_EQ(controls().contentsSlot().moviePath, at(names::ContentsEditorMovie));
    editor->onContentsCommand("info", "A,B");
    EXPECT_EQ(state().contentsText, "A|||B");
    EXPECT_EQ(state().contentsFlag, 1);
    EXPECT_TRUE(controls().mainSlot().visible);
    editor->onContentsCommand("Info", "C");
    EXPECT_EQ(state().contentsInfoText, "A,B");
}

// Music is copied to names::Music, sets musicFlag and clears savedFlag; the icon is kept at its
// source path and leaves savedFlag at 1; the background is kept at its source path and ends with a
// success notice.
TEST_F(EditorWindow, MusicBackgroundAndIcon)
{
    beginMagazine();
    state().savedFlag = 1;
    const std::string song = sources + "/song.mp3";
    ASSERT_TRUE(platform::writeFileAtomically(song, "ID3 song"));
    person.openAnswers.push_back(song);
    editor->clickButton("music");
    EXPECT_EQ(state().musicFlag, 1);
    EXPECT_EQ(state().musicPath, at(names::Music));
    EXPECT_EQ(platform::readSmallFile(at(names::Music), 100), "ID3 song");
    EXPECT_EQ(state().savedFlag, 0);

    state().savedFlag = 1;
    const std::string icon = sources + "/mine.ico";
    ASSERT_TRUE(platform::writeFileAtomically(icon, "ico"));
    person.openAnswers.push_back(icon);
    editor->clickButton("icon");
    EXPECT_EQ(state().iconPath, icon);
    EXPECT_EQ(state().savedFlag, 1) << "an icon is not a change to save";

    // Even when the dialog is cancelled, the main slot must stay in view and the preview slot
    // hidden.
    editor->clickButton("bg"); // cancelled
    EXPECT_TRUE(controls().mainSlot().visible);
    EXPECT_FALSE(controls().previewSlot().visible);
    const std::string background = picture("wall.jpg");
    person.openAnswers.push_back(background);
    editor->clickButton("bg");
    EXPECT_EQ(state().backgroundPath, background);
    EXPECT_EQ(person.log.back(), "notice 导入成功，请在预览模式中观看!");
}

// Yes opens the save dialog, which finds no save answer and is cancelled, so exit asks the
// question a second time rather than closing.
TEST_F(EditorWindow, ExitYesWithCancelledSaveAsksAgain)
{
    beginMagazine();
    insert({picture("a.jpg", false)});
    person.confirmAnswers = {UserInterface::Answer::Yes, UserInterface::Answer::No};
    editor->onCommand(ExitCommand);
    EXPECT_EQ(person.count(std::string("confirm ") + Editor::SaveQuestion), 2);
    EXPECT_EQ(person.count("save 生成的杂志文件(*.vq)|*.vq||"), 1) << "the save dialog was offered once";
    EXPECT_TRUE(controls().windowClosed) << "the second answer, No, leaves";
}

// A Yes whose save dialog is cancelled keeps both pages; with a target queued, the project is
// written to book.vq and only then are the pages cleared.
TEST_F(EditorWindow, NewAfterCancelledSaveKeepsTheMagazine)
{
    beginMagazine();
    insertMovies(2);
    person.confirmAnswers = {UserInterface::Answer::Yes};
    editor->onCommand(NewCommand);
    EXPECT_EQ(pages().count(), 2) << "nothing saved, nothing cleared";

    const std::string target = sources + "/book.vq";
    person.confirmAnswers = {UserInterface::Answer::Yes};
    person.saveAnswers = {target};
    editor->onCommand(NewCommand);
    EXPECT_TRUE(platform::fileExists(target));
    EXPECT_TRUE(pages().isEmpty()) << "saved, then begun anew";
}
