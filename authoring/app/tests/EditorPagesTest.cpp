/*
 * Tests how the editor inserts, places, replaces and deletes pages. Pictures are converted into
 * numbered quib<n>.jpg files whose numbers come from state().pictureCounter, while movies keep
 * their names. The cases show where a selection lands: chosen at the cover, pictures go in front
 * in reverse; at a middle page, before it; at the last page, after it. Other tests cover the
 * forty-page limit and its lasting pageLimitHit flag, refused file names, the insertBusy guard,
 * and how delete and replace keep the position and toggle the text button.
 */
#include "EditorFixture.h"

#include <sys/stat.h>

namespace {

using EditorPages = EditorFixture;

} // namespace

TEST_F(EditorPages, PicturesChosenAtTheCoverGoInFrontInReverse)
{
    beginMagazine();
    insert({picture("A.jpg"), picture("B.jpg"), picture("C.jpg")});

    // Numbered 1 to 3 in choice order but placed reversed, so C's quib3 is first; the counter ends
    // at 4, the next number to hand out.
    EXPECT_EQ(pageNames(), "quib3.jpg,quib2.jpg,quib1.jpg");
    EXPECT_EQ(pages().kinds(), "aaa");
    EXPECT_EQ(controls().pageBox, "4");
    EXPECT_EQ(state().currentPage, 3);
    EXPECT_EQ(state().viewMode, 0);
    EXPECT_EQ(state().pictureCounter, 4);
    EXPECT_EQ(state().savedFlag, 0);
    // Each chosen picture here comes out as 700 by 525.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(pictureSize(at(names::ModifiedPage, n)), QSize(700, 525)) << "quib" << n;
    EXPECT_EQ(platform::readSmallFile(at(names::PreviewPicture), 8 << 20),
              platform::readSmallFile(at(names::ModifiedPage, 3), 8 << 20))
        << "the preview shows the last picture taken in";
    EXPECT_EQ(controls().mainSlot().moviePath, at(names::PicturePageMovie));
    EXPECT_TRUE(controls().button("text").enabled);
    EXPECT_TRUE(controls().button("del").enabled);
    EXPECT_TRUE(controls().button("next1").enabled);
    EXPECT_FALSE(controls().button("last1").enabled);
    // The last progress report is (3, 3), done equal to total once all three are in.
    EXPECT_EQ(person.progressReports.back(), std::make_pair(3, 3));
}

TEST_F(EditorPages, PlacementFollowsTheCurrentPage)
{
    // Page n is typed as n + 1. At p2, X and Y go in before it and currentPage ends on Y at 3, box
    // 4; at p5, the last page, Z goes after it and currentPage becomes 6, box 7.
    struct Case {
        const char *name;
        int currentBefore;
        std::vector<std::string> chosen;
        const char *expectedOrder;
        const char *pageBox;
        int currentAfter;
    } cases[] = {
        {"two in the middle", 2, {"X.swf", "Y.swf"}, "p1.swf,X.swf,Y.swf,p2.swf,p3.swf,p4.swf,p5.swf", "4", 3},
        {"one at the last page", 5, {"Z.swf"}, "p1.swf,p2.swf,p3.swf,p4.swf,p5.swf,Z.swf", "7", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        beginMagazine();
        editor->onMessage(NextPageMessage); // no pages: stays at the cover
        insertMovies(5, "p");
        editor->setPageBoxText(std::to_string(c.currentBefore + 1));
        editor->onKey(EditorKey::Enter, false);
        ASSERT_EQ(state().currentPage, c.currentBefore);
        std::vector<std::string> files;
        for (const auto &name : c.chosen)
            files.push_back(movie(name));
        insert(files);
        EXPECT_EQ(pageNames(), c.expectedOrder);
        EXPECT_EQ(controls().pageBox, c.pageBox);
        EXPECT_EQ(state().currentPage, c.currentAfter);
        EXPECT_FALSE(controls().button("text").enabled) << "a movie page takes no text";
    }
}

// With 39 pages a five-file selection adds one and shows the limit notice once, and pageLimitHit
// stays false. The next insert at 40 is refused and sets the flag. After a delete brings the count
// to 39, the dialog still opens but nothing is added, until NewCommand clears the flag.
TEST_F(EditorPages, FortyPageLimitStopsASelectionAndSticksUntilNew)
{
    beginMagazine();
    insertMovies(39);
    ASSERT_EQ(pages().count(), 39);
    insert({movie("more1.swf"), movie("more2.swf"), movie("more3.swf"), movie("more4.swf"), movie("more5.swf")});
    EXPECT_EQ(pages().count(), 40);
    EXPECT_EQ(person.count("notice 本版本只开放40页!"), 1);
    EXPECT_FALSE(state().pageLimitHit) << "a selection that reaches the limit is not a refusal";

    insertMovies(1, "again");
    EXPECT_EQ(pages().count(), 40);
    EXPECT_EQ(person.count("notice 本版本只开放40页!"), 2);
    EXPECT_TRUE(state().pageLimitHit);

    editor->onCommand(DeletePageCommand);
    ASSERT_EQ(pages().count(), 39);
    const auto dialogsBefore = person.count("open many 素材文件(*.jpg,*.swf)|*.jpg;*.swf||");
    insertMovies(1, "after delete");
    EXPECT_EQ(person.count("open many 素材文件(*.jpg,*.swf)|*.jpg;*.swf||"), dialogsBefore + 1);
    EXPECT_EQ(pages().count(), 39) << "the refusal sticks after a delete";
    EXPECT_EQ(person.count("notice 本版本只开放40页!"), 2);

    // No answers the save question, so NewCommand drops the pages without saving;
    // BeginEditingMessage is sent before inserting again.
    person.confirmAnswers.push_back(UserInterface::Answer::No);
    editor->onCommand(NewCommand);
    EXPECT_FALSE(state().pageLimitHit);
    editor->onMessage(BeginEditingMessage);
    insertMovies(1, "fresh");
    EXPECT_EQ(pages().count(), 1);
}

// The dotless name is refused with a notice, ok.swf is kept, and notes.txt, neither .jpg nor .swf,
// is dropped with no notice; the notice is the last log entry.
TEST_F(EditorPages, NamesWithoutDotAreRefusedOthersSkippedSilently)
{
    beginMagazine();
    const std::string noDot = sources + "/nodot";
    ASSERT_TRUE(platform::writeFileAtomically(noDot, "x"));
    insert({noDot, movie("ok.swf"), movie("notes.txt")});
    EXPECT_EQ(pageNames(), "ok.swf");
    EXPECT_EQ(person.count("notice 文件名中含有非法字符,请重新插入!"), 1);
    EXPECT_EQ(person.log.back(), "notice 文件名中含有非法字符,请重新插入!");
}

// While insertBusy is set, InsertPagesMessage does nothing and leaves the queued answer unused;
// once the flag is cleared, the same answer is taken and the flag is false again afterwards.
TEST_F(EditorPages, GuardedInsertRunsOnlyWhenIdle)
{
    beginMagazine();
    state().insertBusy = true;
    person.openManyAnswers.push_back({movie("a.swf")});
    editor->onMessage(InsertPagesMessage);
    EXPECT_EQ(pages().count(), 0);
    state().insertBusy = false;
    editor->onMessage(InsertPagesMessage);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_FALSE(state().insertBusy);
}

// Deleting the only page empties the box, sets currentPage 0, shows WelcomeMovie and disables
// delete; deleting p3 of five moves currentPage to 2.
TEST_F(EditorPages, DeleteTheOnlyPageAndAMiddlePage)
{
    beginMagazine();
    insertMovies(1);
    editor->onCommand(DeletePageCommand);
    EXPECT_TRUE(pages().isEmpty());
    EXPECT_EQ(controls().pageBox, "");
    EXPECT_EQ(state().currentPage, 0);
    EXPECT_EQ(controls().mainSlot().moviePath, at(names::WelcomeMovie));
    EXPECT_FALSE(controls().button("del").enabled);
    EXPECT_FALSE(controls().menuItemEnabled(Menu::Edit, 32784));

    insertMovies(5, "p");
    editor->setPageBoxText("4");
    editor->onKey(EditorKey::Enter, false);
    ASSERT_EQ(state().currentPage, 3);
    // Assigns 1 and keeps it for the comparison after the delete.
    const int savedBefore = state().savedFlag = 1;
    editor->onCommand(DeletePageCommand);
    EXPECT_EQ(pageNames(), "p1.swf,p2.swf,p4.swf,p5.swf");
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_EQ(controls().pageBox, "3");
    EXPECT_EQ(state().savedFlag, savedBefore) << "deleting leaves the saved state";
    // The preview movie file then holds p2.swf, the page now current, read up to 100 bytes.
    EXPECT_EQ(platform::readSmallFile(at(names::PreviewMovieFile), 100), "FWS movie p2.swf");
}

// On page 1, a picture replacement makes quib1.jpg, raises the counter to 2 and turns text on; a
// movie replacement turns text off and plays MoviePageMovie, with currentPage staying 1.
TEST_F(EditorPages, ReplacingTogglesTextInsertionAndKeepsPosition)
{
    beginMagazine();
    insertMovies(2);
    editor->setPageBoxText("2");
    editor->onKey(EditorKey::Enter, false);
    ASSERT_FALSE(controls().button("text").enabled);

    person.openAnswers.push_back(picture("new.jpg"));
    editor->onCommand(ReplacePageCommand);
    EXPECT_EQ(pageNames(), "quib1.jpg,m2.swf");
    EXPECT_TRUE(controls().button("text").enabled);
    EXPECT_TRUE(controls().menuItemEnabled(Menu::Edit, 32782));
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_EQ(state().pictureCounter, 2);
    EXPECT_EQ(state().currentPicturePath, at(names::ModifiedPage, 1));

    person.openAnswers.push_back(movie("back.swf"));
    editor->onCommand(ReplacePageCommand);
    EXPECT_EQ(pageNames(), "back.swf,m2.swf");
    EXPECT_FALSE(controls().button("text").enabled);
    EXPECT_EQ(controls().mainSlot().moviePath, at(names::MoviePageMovie));
}

TEST_F(EditorPages, ReadOnlySourceIsConvertedAndLeftAlone)
{
    beginMagazine();
    const std::string source = picture("locked.jpg");
    // chmod 0444 makes the source read-only; the converted page must still come out at 700 by 525
    // and the source bytes must not change.
    ASSERT_EQ(::chmod(source.c_str(), 0444), 0);
    const auto original = platform::readSmallFile(source, 8 << 20);
    insert({source});
    EXPECT_EQ(pictureSize(at(names::ModifiedPage, 1)), QSize(700, 525));
    EXPECT_EQ(platform::readSmallFile(source, 8 << 20), original);
}

// a and b take quib1 and quib2 and the counter moves to 3; the delete does not lower it, so c
// becomes quib3.
TEST_F(EditorPages, NumbersOfDeletedPicturesAreNotReused)
{
    beginMagazine();
    insert({picture("a.jpg", false), picture("b.jpg", false)});
    editor->onCommand(DeletePageCommand);
    insert({picture("c.jpg", false)});
    EXPECT_NE(pageNames().find("quib3.jpg"), std::string::npos);
    EXPECT_EQ(pictureSize(at(names::ModifiedPage, 3)), QSize(350, 525)) << "a page that fits is left as it is";
}
