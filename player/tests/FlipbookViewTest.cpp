/*
 * Exercises the whole flipbook widget against a magazine folder written to disk. The tests check
 * what it paints, how input turns the pages, and how its panels, music and picture cache behave.
 * Magazine writes the cover, inner pages and back cover as solid-colour pictures, plus a manifest
 * listing them in order; ShownBook shows a view of it and waits for the first spread. Colours are
 * read at page centres from a grab taken after waitForPictures, so decoding has finished.
 * finishNow on the turn controller makes a started turn land before currentSpread is checked.
 */
#include "player/view/FlipbookView.h"
#include "player/tests/TestPictures.h"
#include "player/view/BackgroundMusic.h"
#include "player/view/ContentsPanel.h"
#include "player/view/PageImageCache.h"
#include "player/view/ThumbnailPanel.h"
#include "player/view/TurnController.h"
#include "player/view/ZoomView.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using testpictures::describe;
using testpictures::near;

namespace {

// Each picture has its own colour, so a sampled pixel tells which page is shown.
const QColor kCover(200, 30, 30);
const QColor kBackCover(30, 30, 30);
const QColor kPages[] = { { 30, 170, 40 }, { 40, 60, 220 }, { 230, 200, 20 }, { 200, 40, 200 } };

// A built magazine's folder: every inner page named ".swf", holding JPEG data.
class Magazine
{
public:
    // The manifest numbers the cover file1, inner page i file i+1 and the back cover file
    // innerPages+2, and pages counts all of them. extraPairs is appended at the end. bg.mp3 gets
    // the filler text, so by default there is no music.
    explicit Magazine(const QByteArray &extraPairs = QByteArray(), int innerPages = 4)
    {
        testpictures::writeSolid(path("pic/fengmian.jpg"), QSize(300, 400), kCover);
        testpictures::writeSolid(path("pic/fengdi.jpg"), QSize(300, 400), kBackCover);
        QByteArray manifest = "&book_speed=13&pages=" + QByteArray::number(innerPages + 2) + "&file1=fengmian.jpg&";
        for (int i = 1; i <= innerPages; ++i) {
            // Colours repeat every four inner pages.
            testpictures::writeSolid(path(QStringLiteral("pic/%1.swf").arg(i)), QSize(300, 400), kPages[(i - 1) % 4]);
            manifest += "file" + QByteArray::number(i + 1) + "=" + QByteArray::number(i) + ".swf&";
        }
        manifest += "file" + QByteArray::number(innerPages + 2) + "=fengdi.jpg&" + extraPairs;
        testpictures::writeBytes(path("flash.txt"), manifest);
        testpictures::writeBytes(path("bg.mp3"), "quib player filler\r\n");
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }
    // bg.jpg is named here but never written.
    FlipbookView::Sources sources() const { return { path("flash.txt"), path("pic"), path("bg.jpg"), path("bg.mp3") }; }

private:
    // The folder and its files are removed when the Magazine is destroyed, so each test declares
    // it before the view that reads it.
    QTemporaryDir m_folder;
};

QImage shown(FlipbookView &view)
{
    // waitForPictures runs first so the grab shows decoded pictures.
    view.waitForPictures();
    return view.grab().toImage();
}

QColor centreOf(const QImage &image, const QRectF &rect)
{
    return image.pixelColor(rect.center().toPoint());
}

struct ShownBook {
    explicit ShownBook(const Magazine &magazine, const QSize &size = QSize(900, 600))
        : view(magazine.sources())
    {
        view.resize(size);
        view.show();
        // Pages beyond the first spread are decoded once it is on screen.
        shownFirstSpread = QTest::qWaitFor(
            [this] {
                view.waitForPictures();
                return view.hasShownFirstSpread();
            },
            5000);
        // A final wait covers decodes started once the first spread appeared.
        view.waitForPictures();
    }
    // This flag is declared before view but is set only after the wait in the constructor body.
    bool shownFirstSpread = false;
    FlipbookView view;
};

} // namespace

TEST(FlipbookView, TheCoverOpensAloneOnTheRight)
{
    Magazine magazine;
    ShownBook book(magazine);
    EXPECT_TRUE(book.shownFirstSpread);
    const QImage image = shown(book.view);
    // Six pages make the spreads [_,0] [1,2] [3,4] [5,_]. At the start the cover fills the right
    // page, and the left side shows no cover colour.
    EXPECT_TRUE(near(centreOf(image, book.view.geometry().rightRect()), kCover))
        << describe(centreOf(image, book.view.geometry().rightRect()));
    EXPECT_FALSE(near(centreOf(image, book.view.geometry().leftRect()), kCover, 80));
    EXPECT_EQ(book.view.toolbar()->pageText(), QStringLiteral("封面"));
}

TEST(FlipbookView, ASpreadShowsTheRightPicturesInTheRightPlaces)
{
    Magazine magazine;
    ShownBook book(magazine);
    // Page 3 is inner file 3.swf, coloured kPages[2]; page 4 is kPages[3].
    book.view.goToPage(3, false); // spread [3, 4]
    const QImage image = shown(book.view);
    EXPECT_TRUE(near(centreOf(image, book.view.geometry().leftRect()), kPages[2]))
        << describe(centreOf(image, book.view.geometry().leftRect()));
    EXPECT_TRUE(near(centreOf(image, book.view.geometry().rightRect()), kPages[3]))
        << describe(centreOf(image, book.view.geometry().rightRect()));
    // The page text counts only the four inner pages.
    EXPECT_EQ(book.view.toolbar()->pageText(), QStringLiteral("3–4 / 4"));

    // Page 5 is the back cover, alone on the left of the last spread.
    book.view.goToPage(5, false);
    const QImage back = shown(book.view);
    EXPECT_TRUE(near(centreOf(back, book.view.geometry().leftRect()), kBackCover));
    EXPECT_EQ(book.view.toolbar()->pageText(), QStringLiteral("封底"));
}

TEST(FlipbookView, ANarrowViewShowsOnePageAtATime)
{
    Magazine magazine;
    ShownBook book(magazine);
    book.view.goToPage(2, false); // spread [1, 2]
    // In a 500 × 800 view the book switches to single pages. It shows page 1, the first page of
    // spread [1, 2], on the right.
    book.view.resize(500, 800);
    EXPECT_TRUE(book.view.spreads().singlePage());
    const QImage image = shown(book.view);
    EXPECT_TRUE(near(centreOf(image, book.view.geometry().rightRect()), kPages[0]))
        << describe(centreOf(image, book.view.geometry().rightRect()));
    EXPECT_EQ(book.view.toolbar()->pageText(), QStringLiteral("1 / 4"));
    // Widening again restores double pages on spread 1, which holds page 1.
    book.view.resize(900, 600);
    EXPECT_FALSE(book.view.spreads().singlePage());
    EXPECT_EQ(book.view.currentSpread(), 1);
}

TEST(FlipbookView, KeysWheelAndClicksTurnThePages)
{
    Magazine magazine;
    ShownBook book(magazine);
    TurnController *turns = book.view.turns();
    // Right turns one spread forward.
    QTest::keyClick(&book.view, Qt::Key_Right);
    turns->finishNow();
    EXPECT_EQ(book.view.currentSpread(), 1);
    // End goes to spread 3, the last of four; PageUp then steps back one to spread 2.
    QTest::keyClick(&book.view, Qt::Key_End);
    turns->finishNow();
    EXPECT_EQ(book.view.currentSpread(), 3);
    QTest::keyClick(&book.view, Qt::Key_PageUp);
    turns->finishNow();
    EXPECT_EQ(book.view.currentSpread(), 2);
    QTest::keyClick(&book.view, Qt::Key_Home);
    turns->finishNow();
    EXPECT_EQ(book.view.currentSpread(), 0);

    // A click on the right page turns forward, and one on the left turns back.
    const QPoint rightPage = book.view.geometry().rightRect().center().toPoint();
    QTest::mouseClick(&book.view, Qt::LeftButton, Qt::NoModifier, rightPage);
    turns->finishNow();
    EXPECT_EQ(book.view.currentSpread(), 1);
    const QPoint leftPage = book.view.geometry().leftRect().center().toPoint();
    QTest::mouseClick(&book.view, Qt::LeftButton, Qt::NoModifier, leftPage);
    turns->finishNow();
    EXPECT_EQ(book.view.currentSpread(), 0);

    // An angle delta of -240 is two wheel notches of 120. Scrolling down from spread 0 lands on
    // spread 2, one spread per notch.
    QWheelEvent wheel(QPointF(rightPage), book.view.mapToGlobal(QPointF(rightPage)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&book.view, &wheel);
    turns->finishNow();
    EXPECT_EQ(book.view.currentSpread(), 2);
}

TEST(FlipbookView, DraggingTheCornerAcrossTheSpineTurnsThePage)
{
    Magazine magazine;
    ShownBook book(magazine);
    book.view.goToPage(1, false);
    const QRectF right = book.view.geometry().rightRect();
    // The press starts 6 pixels inside the right page's bottom-right corner.
    const QPoint corner = (right.bottomRight() - QPointF(6, 6)).toPoint();
    QTest::mousePress(&book.view, Qt::LeftButton, Qt::NoModifier, corner);
    // Ten moves, 20 ms apart, carry the corner 1.5 page widths left, well past the spine, and 30
    // pixels up.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&book.view, corner - QPoint(int(right.width() * 1.5 * step / 10), 30 * step / 10), 20);
    EXPECT_TRUE(book.view.turns()->isDragging());
    // Releasing past the spine completes the turn from spread 1 to spread 2.
    QTest::mouseRelease(&book.view, Qt::LeftButton, Qt::NoModifier, corner - QPoint(int(right.width() * 1.5), 30), 200);
    book.view.turns()->finishNow();
    EXPECT_EQ(book.view.currentSpread(), 2);
}

TEST(FlipbookView, PagesAreToldByTheirContent)
{
    Magazine magazine;
    // Page 1 becomes a real Flash movie, page 2 goes missing.
    QByteArray movie("FWS\x0A\x20\x00\x00\x00\x78\x00\x05\x5F\x00\x00\x0F\xA0\x00\x00\x18\x01\x00", 21);
    testpictures::writeBytes(magazine.path("pic/1.swf"), movie);
    QFile::remove(magazine.path("pic/2.swf"));
    ShownBook book(magazine);
    book.view.goToPage(1, false);
    const QImage image = shown(book.view);
    // Page 1, shown on the left, must be drawn in the card colour within 20, not as a picture.
    const QColor card = centreOf(image, book.view.geometry().leftRect());
    EXPECT_TRUE(near(card, QColor(0x24, 0x27, 0x2e), 20)) << describe(card);
    // The missing page 2 is sampled 40 pixels inside the right page's top-left corner and compared
    // within 12.
    const QColor missing = image.pixelColor(book.view.geometry().rightRect().topLeft().toPoint() + QPoint(40, 40));
    EXPECT_TRUE(near(missing, QColor(0xfb, 0xfa, 0xf6), 12)) << describe(missing);
}

TEST(FlipbookView, MalformedManifestsShowWhatCanBeShown)
{
    // Each manifest is broken in a different way: a huge page count; non-numbers, a negative count
    // and a path outside the folder; text with no pairs; and no text at all.
    const QByteArray cases[] = {
        "&pages=999999999&file1=fengmian.jpg&file2=1.swf&",
        "&book_speed=abc&pages=-1&file1=../../../etc/passwd&file2=1.swf&",
        "garbage without pairs",
        "",
    };
    for (const QByteArray &text : cases) {
        // Each case gets a fresh magazine, whose manifest is then overwritten.
        Magazine magazine;
        testpictures::writeBytes(magazine.path("flash.txt"), text);
        ShownBook book(magazine);
        const QImage image = shown(book.view);
        EXPECT_FALSE(image.isNull()) << text.constData();
        // No more than two pages are taken from any of these manifests, whatever count they
        // declare.
        EXPECT_LE(book.view.spreads().pageCount(), 2) << text.constData();
        // Going to the end and painting again must also work.
        QTest::keyClick(&book.view, Qt::Key_End);
        book.view.turns()->finishNow();
        shown(book.view);
    }
}

TEST(FlipbookView, ContentsJumpToTheirPages)
{
    // The contents pair uses ||| between entries and %2C for a comma inside a title. Notes has no
    // page number.
    Magazine magazine("contents=Opening:1|||Interview%2C long:4|||Notes&");
    ShownBook book(magazine);
    EXPECT_TRUE(book.view.toolbar()->isActionShown(PlayerToolbar::Action::Contents));
    book.view.toolbar()->button(PlayerToolbar::Action::Contents)->click();
    ContentsPanel *panel = book.view.contentsPanel();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_EQ(panel->entryCount(), 3);
    // The escaped comma is shown decoded.
    EXPECT_EQ(panel->list()->item(1)->text(), "Interview, long");
    const QRect second = panel->list()->visualItemRect(panel->list()->item(1));
    // Clicking the second entry closes the panel and jumps to the spread that holds page 4.
    QTest::mouseClick(panel->list()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_FALSE(panel->isVisible());
    book.view.turns()->finishNow();
    EXPECT_EQ(book.view.currentSpread(), book.view.spreads().spreadOfPage(4));
}

TEST(FlipbookView, WithoutContentsTheContentsButtonIsHidden)
{
    Magazine magazine;
    ShownBook book(magazine);
    // With no contents pair in the manifest, the Contents button is hidden.
    EXPECT_FALSE(book.view.toolbar()->isActionShown(PlayerToolbar::Action::Contents));
    EXPECT_FALSE(book.view.toolbar()->isActionShown(PlayerToolbar::Action::Music)) << "bg.mp3 is the filler";
}

TEST(FlipbookView, RealMusicShowsTheMusicButton)
{
    Magazine magazine;
    // The explicit length keeps the zero bytes after the tag start.
    testpictures::writeBytes(magazine.path("bg.mp3"), QByteArray("ID3\x03\x00\x00\x00\x00\x00\x00", 10));
    ShownBook book(magazine);
    EXPECT_TRUE(book.view.music()->isAvailable());
    EXPECT_TRUE(book.view.toolbar()->isActionShown(PlayerToolbar::Action::Music));
}

TEST(FlipbookView, MusicWaitsForTheFirstSpreadAndStopsWhileHidden)
{
    Magazine magazine; // its "bg.mp3" is the filler, so no sound system is started here
    FlipbookView view(magazine.sources());
    view.resize(900, 600);
    // Calling play before show leaves music unwanted until the first spread is on screen.
    view.play();
    EXPECT_FALSE(view.music()->isWanted()) << "not before the book is on screen";
    view.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            view.waitForPictures();
            return view.hasShownFirstSpread() && view.music()->isWanted();
        },
        5000));
    // Hiding drops the wish for music, and showing restores it.
    view.hide();
    EXPECT_FALSE(view.music()->isWanted());
    view.show();
    EXPECT_TRUE(view.music()->isWanted());
    view.toolbar()->button(PlayerToolbar::Action::Music)->click();
    EXPECT_FALSE(view.music()->isWanted()) << "the reader switched it off";
    // Switching music back on and then pausing the view leaves it off again.
    view.toolbar()->button(PlayerToolbar::Action::Music)->click();
    view.pause();
    EXPECT_FALSE(view.music()->isWanted());
}

TEST(FlipbookView, ThumbnailsAreMadeOnDemandAndLeadToTheirSpread)
{
    Magazine magazine;
    ShownBook book(magazine);
    // No thumbnail exists until the panel asks for one.
    EXPECT_TRUE(book.view.cache()->thumbnail(0).isNull());
    book.view.toolbar()->button(PlayerToolbar::Action::Thumbnails)->click();
    ASSERT_TRUE(book.view.thumbnailPanel()->isVisible());
    // processEvents lets the newly shown panel request its thumbnails before the wait.
    QApplication::processEvents();
    book.view.waitForPictures();
    EXPECT_FALSE(book.view.cache()->thumbnail(0).isNull());
    ThumbnailGrid *grid = book.view.thumbnailPanel()->grid();
    // Cell 2 leads to spread 2, and the panel closes.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->cellRect(2).center());
    book.view.turns()->finishNow();
    EXPECT_EQ(book.view.currentSpread(), 2);
    EXPECT_FALSE(book.view.thumbnailPanel()->isVisible());
}

TEST(FlipbookView, ZoomShowsTheSpreadCloseUp)
{
    Magazine magazine;
    ShownBook book(magazine);
    book.view.goToPage(1, false);
    book.view.toolbar()->button(PlayerToolbar::Action::Zoom)->click();
    ZoomView *zoom = book.view.zoomView();
    ASSERT_TRUE(zoom->isVisible());
    // Zoom opens at 2.0 on the current spread.
    EXPECT_DOUBLE_EQ(zoom->zoom(), 2.0);
    const QImage image = zoom->grab().toImage();
    // The pixel a quarter of the way across and halfway down must differ by more than 30 from the
    // dark colour given.
    const QColor middle = image.pixelColor(image.width() / 4, image.height() / 2);
    EXPECT_FALSE(near(middle, QColor(8, 9, 12), 30)) << "a page fills the view";
    QTest::keyClick(zoom, Qt::Key_Escape);
    EXPECT_FALSE(zoom->isVisible());
}

TEST(FlipbookView, OnlyPagesNearTheReaderStayDecoded)
{
    // Thirty inner pages make 32 pages in 17 spreads.
    Magazine magazine(QByteArray(), 30);
    ShownBook book(magazine);
    // Page 16 lies on spread 8, which is [15, 16]. Spreads 5 to 11, from [9, 10] to [21, 22], are
    // seven spreads of two pages, 14 pages in all, so page 0 on spread 0 is dropped.
    book.view.goToPage(16, false);
    book.view.waitForPictures();
    int decoded = 0;
    for (int page = 0; page < book.view.spreads().pageCount(); ++page)
        decoded += book.view.cache()->page(page).isNull() ? 0 : 1;
    EXPECT_EQ(decoded, 14); // the spread and three on each side
    EXPECT_TRUE(book.view.cache()->page(0).isNull());
    EXPECT_FALSE(book.view.cache()->page(16).isNull());
}

TEST(FlipbookView, BookSpeedSetsTheTurnLength)
{
    // 13 is the speed the magazine manifests use, and it gives the reference length. A faster
    // speed turns quicker, and the extremes clamp to the maximum and minimum lengths.
    EXPECT_EQ(FlipbookView::turnDuration(13), FlipbookView::kReferenceTurnMs);
    EXPECT_LT(FlipbookView::turnDuration(26), FlipbookView::turnDuration(13));
    EXPECT_EQ(FlipbookView::turnDuration(1), FlipbookView::kMaxTurnMs);
    EXPECT_EQ(FlipbookView::turnDuration(100), FlipbookView::kMinTurnMs);
}
