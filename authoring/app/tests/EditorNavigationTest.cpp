/*
 * Tests page navigation in the editor through EditorFixture: typing a page number and pressing
 * Enter, stepping with previous and next messages around the cover and back cover, the placeholder
 * load before each movie, taking in a cover once, and collapsing the side panel. Each test drives
 * the editor by messages, commands and keys, lets the scripted person answer dialogs, then checks
 * state(), controls() and the person's log. The page box shows one more than currentPage, so box 2
 * is page 1. viewMode 0 is an inner page, -1 the cover and -2 the back cover.
 */
#include "EditorFixture.h"

namespace {

using EditorNavigation = EditorFixture;

} // namespace

TEST_F(EditorNavigation, GoToPageByTypedNumber)
{
    beginMagazine();
    insertMovies(3);
    // InsertBackCoverMessage opens a dialog that takes this answer; with three movie pages N is 3,
    // so the back cover is reached by typing 5.
    person.openAnswers.push_back(picture("back.jpg", false));
    editor->onMessage(InsertBackCoverMessage);
    ASSERT_FALSE(state().backCoverPath.empty());

    struct Case {
        const char *typed;
        int viewMode;
        int currentPage;
        bool wrongPageNotice;
    } cases[] = {
        {"2", 0, 1, false},
        {"05", -2, 4, false}, // N + 2 is the back cover
        {"3", 0, 2, false},
        {"0", 0, 2, false},   // nothing happens
        {"00", 0, 2, false},
        {"6", 0, 2, true},    // N + 3
        {"1", 0, 2, false},   // no cover set: it asks for one, and cancelling changes nothing
    };
    // Cleared so that the last case, typed 1, finds no answer; the empty script answers Cancel, so
    // the cover dialog it opens changes nothing.
    person.openAnswers.clear();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Counted before each case so that only a notice raised by this entry is checked; with N =
        // 3, only "6", one past the back cover, raises one.
        const auto noticesBefore = person.count("notice 您的输入页数有误!");
        editor->setPageBoxText(c.typed);
        // Enter is reported as handled for every entry, including the ignored "0" and the refused
        // "6".
        EXPECT_TRUE(editor->onKey(EditorKey::Enter, false));
        EXPECT_EQ(state().viewMode, c.viewMode);
        EXPECT_EQ(state().currentPage, c.currentPage);
        EXPECT_EQ(person.count("notice 您的输入页数有误!"), noticesBefore + (c.wrongPageNotice ? 1 : 0));
    }
    // The last log entry is the cover dialog opened by typing 1, while currentPage stayed 2: page
    // 1 without a cover asks for one rather than moving.
    EXPECT_EQ(person.log.back(), "open 封面文件(*.jpg)|*.jpg||") << "page 1 without a cover asks for one";
}

// decimalValue skips leading spaces, takes an optional sign and stops at the first non-digit,
// giving 0 when no digit comes first; the fourteen-digit case expects 9999999999, ten nines.
TEST_F(EditorNavigation, DecimalConversion)
{
    struct Case {
        const char *text;
        long value;
    } cases[] = {{"05", 5}, {"  7x", 7}, {"-3", -3}, {"+4", 4}, {"x1", 0}, {"", 0}, {"99999999999999", 9999999999L}};
    for (const auto &c : cases)
        EXPECT_EQ(PageNavigation::decimalValue(c.text), c.value) << c.text;
}

TEST_F(EditorNavigation, PreviousFromBackCoverAndNextFromCover)
{
    beginMagazine();
    insertMovies(1);
    editor->onMessage(ShowBackCoverMessage);
    EXPECT_EQ(state().viewMode, -2);
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_EQ(controls().pageBox, "3");
    // From the back cover only next1 is on; on the single page below, neither step button is.
    EXPECT_TRUE(controls().button("next1").enabled);
    EXPECT_FALSE(controls().button("last1").enabled);
    // The back-cover view plays BackCoverMovie and copies the default back cover into the cover
    // preview picture, compared byte for byte up to 8 MiB.
    EXPECT_EQ(controls().mainSlot().moviePath, at(names::BackCoverMovie));
    EXPECT_EQ(platform::readSmallFile(at(names::CoverPreviewPicture), 8 << 20),
              platform::readSmallFile(at(names::DefaultBackCover), 8 << 20));

    editor->onMessage(PreviousPageMessage);
    EXPECT_EQ(state().viewMode, 0);
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_FALSE(controls().button("next1").enabled) << "one page: nothing before it";
    EXPECT_FALSE(controls().button("last1").enabled);

    editor->onMessage(ShowCoverMessage);
    EXPECT_EQ(state().viewMode, -1);
    EXPECT_FALSE(controls().button("change").enabled) << "the default cover cannot be replaced";
    // Next from the cover lands on page 1, and with one page both last1 and the panel's next-page
    // button stay disabled.
    editor->onMessage(NextPageMessage);
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_FALSE(controls().button("last1").enabled);
    EXPECT_FALSE(controls().panelButton("下一页").enabled);
}

// Each page switch first sets and plays PlaceholderMovie, then the page's movie, which loops;
// loadCount still rises by one, so the placeholder is not counted as a load.
TEST_F(EditorNavigation, EveryLoadGoesThroughThePlaceholder)
{
    beginMagazine();
    insertMovies(2);
    const int loads = controls().mainSlot().loadCount;
    editor->onMessage(PreviousPageMessage);
    const auto &calls = controls().mainSlot().calls;
    ASSERT_GE(calls.size(), 5u);
    // Only the tail is compared because the earlier insertions left their own calls on the slot.
    const std::vector<std::string> last(calls.end() - 5, calls.end());
    const std::vector<std::string> expected = {std::string("Movie ") + PlaceholderMovie, "Play",
                                               "Movie " + at(names::MoviePageMovie), "Play", "Loop"};
    EXPECT_EQ(last, expected);
    EXPECT_EQ(controls().mainSlot().loadCount, loads + 1);
}

// Inserting a cover converts it to ModifiedCover at 350 by 525, moves the guide to page 3 and
// clears savedFlag; a second InsertCoverMessage opens no dialog and turns the guide to page 2.
TEST_F(EditorNavigation, CoverTakenInOnceThenOnlyShown)
{
    beginMagazine();
    person.openAnswers.push_back(picture("cover.jpg"));
    editor->onMessage(InsertCoverMessage);
    EXPECT_EQ(state().coverPath, at(names::ModifiedCover));
    EXPECT_EQ(pictureSize(at(names::ModifiedCover)), QSize(350, 525));
    EXPECT_EQ(controls().sidePanel().guidePage, 3);
    EXPECT_FALSE(controls().guideButton("创建封面").enabled);
    EXPECT_TRUE(controls().button("change").enabled);
    EXPECT_EQ(state().savedFlag, 0);

    const auto dialogs = person.count("open 封面文件(*.jpg)|*.jpg||");
    editor->onMessage(InsertCoverMessage);
    EXPECT_EQ(person.count("open 封面文件(*.jpg)|*.jpg||"), dialogs) << "a set cover is only shown";
    EXPECT_EQ(controls().sidePanel().guidePage, 2);

    // Set by hand so that ReplacePageCommand's reset to 0 can be seen.
    state().savedFlag = 1;
    person.openAnswers.push_back(picture("other.jpg", false));
    editor->onCommand(ReplacePageCommand);
    EXPECT_EQ(state().savedFlag, 0) << "replacing the cover is a change";
}

// Clicking the same collapse button twice toggles expanded off and on; the close button hides the
// panel.
TEST_F(EditorNavigation, SidePanelCollapsesAndExpands)
{
    beginMagazine();
    editor->onCommand(ShowPanelCommand);
    ASSERT_TRUE(controls().sidePanel().visible);
    editor->clickPanelButton("收缩");
    EXPECT_FALSE(controls().sidePanel().expanded);
    editor->clickPanelButton("收缩");
    EXPECT_TRUE(controls().sidePanel().expanded);
    editor->clickPanelButton("关闭");
    EXPECT_FALSE(controls().sidePanel().visible);
}
