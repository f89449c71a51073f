/*
 * Paints BookFrame values with BookRenderer into an 800x600 image and checks colours at chosen
 * points of each page. The cases cover plain spreads, a lone cover, scaling, curls partway and
 * fully turned, swinging covers, single-page mode, and that nothing is drawn outside the reported
 * extent. The page colours differ strongly by channel, so a sample's dominant channels tell which
 * face shows at that point.
 */
#include "player/view/BookRenderer.h"
#include "player/tests/TestPictures.h"

#include <QPainter>

#include <gtest/gtest.h>

using testpictures::describe;
using testpictures::near;

namespace {

// The background is grey, so an unpainted point can be told apart from every page colour.
const QColor kBackground(90, 90, 90);
const QColor kRed(230, 30, 30);
const QColor kGreen(30, 200, 40);
const QColor kBlue(30, 50, 230);
const QColor kYellow(240, 220, 20);
const QColor kMagenta(220, 30, 210);
const QColor kCyan(20, 210, 220);

PageFace solid(const QColor &colour, const QSize &size = QSize(300, 400))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // A face built from true and the picture; PageFace() stands for no page on that side.
    return PageFace { true, image };
}

// Left half magenta, right half cyan: shows whether a page lands mirrored.
PageFace halves()
{
    QImage image(QSize(300, 400), QImage::Format_RGB32);
    image.fill(kMagenta);
    QPainter(&image).fillRect(QRect(150, 0, 150, 400), kCyan);
    return PageFace { true, image };
}

BookFrame frameOf(PageFace left, PageFace right, bool single = false)
{
    BookFrame frame;
    // With the spine top at (400, 100) and 300x400 pages, the left page covers x 100 to 400 and
    // the right page x 400 to 700, both over y 100 to 500.
    frame.geometry.spineTop = QPointF(400, 100);
    frame.geometry.page = QSizeF(300, 400);
    frame.geometry.singlePage = single;
    frame.left = std::move(left);
    frame.right = std::move(right);
    return frame;
}

QImage render(const BookFrame &frame)
{
    QImage target(800, 600, QImage::Format_RGB32);
    target.fill(kBackground);
    QPainter painter(&target);
    BookRenderer::paint(painter, frame);
    return target;
}

// A point of the right page, in fractions of its width and height.
QColor onRight(const QImage &image, double x, double y)
{
    // Fractions map onto that rectangle: (0.5, 0.5) on the right page is pixel (550, 300).
    return image.pixelColor(int(400 + 300 * x), int(100 + 400 * y));
}

QColor onLeft(const QImage &image, double x, double y)
{
    return image.pixelColor(int(100 + 300 * x), int(100 + 400 * y));
}

} // namespace

TEST(BookRenderer, ASpreadShowsItsPagesSideBySide)
{
    const QImage image = render(frameOf(solid(kGreen), solid(kBlue)));
    EXPECT_TRUE(near(onLeft(image, 0.3, 0.5), kGreen)) << describe(onLeft(image, 0.3, 0.5));
    EXPECT_TRUE(near(onRight(image, 0.7, 0.5), kBlue)) << describe(onRight(image, 0.7, 0.5));
    EXPECT_TRUE(near(image.pixelColor(20, 20), kBackground, 2));
    EXPECT_TRUE(near(image.pixelColor(780, 580), kBackground, 2));
}

TEST(BookRenderer, TheCoverStandsAloneOnTheRight)
{
    const QImage image = render(frameOf(PageFace(), solid(kRed)));
    EXPECT_TRUE(near(onRight(image, 0.5, 0.5), kRed));
    EXPECT_TRUE(near(onLeft(image, 0.5, 0.5), kBackground, 2)) << describe(onLeft(image, 0.5, 0.5));
}

TEST(BookRenderer, PicturesOfAnotherSizeAreScaledToThePage)
{
    const QImage image = render(frameOf(solid(kGreen, QSize(30, 40)), solid(kBlue, QSize(900, 1200))));
    // The 30x40 and 900x1200 pictures share the page's 3:4 shape, so a point near each corner
    // shows colour only if both pictures fill the page.
    EXPECT_TRUE(near(onLeft(image, 0.05, 0.05), kGreen));
    EXPECT_TRUE(near(onRight(image, 0.95, 0.95), kBlue));
}

TEST(BookRenderer, HalfwayThroughACurlTheReverseAndTheNextPageShowUnmirrored)
{
    BookFrame frame = frameOf(solid(kGreen), solid(kBlue));
    frame.turn = BookTurn { true, false, QPointF(0, 400) }; // the bottom corner pulled to the spine
    frame.nextLeft = halves();
    frame.nextRight = solid(kYellow);
    const QImage image = render(frame);
    EXPECT_TRUE(near(onLeft(image, 0.4, 0.5), kGreen));
    // The reverse covers the right page's inner half with its own left (magenta) half;
    // mirrored, the cyan half would show there.
    for (double x : { 0.12, 0.4 }) {
        const QColor reverse = onRight(image, x, 0.5);
        // Magenta has red and blue well above green; cyan, which would land there if mirrored,
        // fails on red.
        EXPECT_TRUE(reverse.red() > 2 * reverse.green() && reverse.blue() > 2 * reverse.green()) << describe(reverse);
    }
    // The outer half shows the next right page (darkened by the fold's shadow near it).
    const QColor under = onRight(image, 0.95, 0.5);
    EXPECT_TRUE(under.red() > 2 * under.blue() && under.green() > 2 * under.blue()) << describe(under);
}

TEST(BookRenderer, ATurnedOverSheetShowsTheNextSpread)
{
    BookFrame frame = frameOf(solid(kGreen), solid(kBlue));
    // Read against the spine top, as (0, 400) is above, the point (-300, 0) lies at the left
    // page's outer top corner, so the sheet has gone fully over.
    frame.turn = BookTurn { false, false, QPointF(-300, 0) };
    frame.nextLeft = halves();
    frame.nextRight = solid(kYellow);
    const QImage image = render(frame);
    EXPECT_TRUE(near(onLeft(image, 0.25, 0.5), kMagenta)) << describe(onLeft(image, 0.25, 0.5));
    EXPECT_TRUE(near(onLeft(image, 0.75, 0.5), kCyan)) << describe(onLeft(image, 0.75, 0.5));
    // Only magenta and cyan halves in that order show the next left page unmirrored.
    EXPECT_TRUE(near(onRight(image, 0.8, 0.5), kYellow, 60)) << describe(onRight(image, 0.8, 0.5));
}

TEST(BookRenderer, CoversSwingAboutTheSpine)
{
    BookFrame frame = frameOf(PageFace(), solid(kRed));
    frame.nextLeft = solid(kGreen);
    frame.nextRight = solid(kBlue);
    // x 150 is half a page right of the spine, a quarter of the 600-pixel sweep from 300 to -300.
    frame.turn = BookTurn { true, true, QPointF(150, 200) }; // a quarter of the way: the cover still on the right
    QImage image = render(frame);
    const QColor nearSpine = onRight(image, 0.1, 0.5);
    EXPECT_TRUE(nearSpine.red() > 2 * nearSpine.blue()) << describe(nearSpine);
    EXPECT_TRUE(near(onRight(image, 0.95, 0.5), kBlue, 60)) << describe(onRight(image, 0.95, 0.5));
    // A quarter of the way through, nothing has yet reached the left half.
    EXPECT_TRUE(near(onLeft(image, 0.5, 0.5), kBackground, 2));

    frame.turn->point = QPointF(-150, 200); // three quarters: the inside page lands on the left
    image = render(frame);
    // On the left page, x 0.9 is pixel (370, 300), next to the spine, where the landing inside
    // page appears first.
    const QColor landing = onLeft(image, 0.9, 0.5);
    EXPECT_TRUE(landing.green() > 2 * landing.blue()) << describe(landing);
    EXPECT_TRUE(near(onRight(image, 0.5, 0.5), kBlue, 60));
}

TEST(BookRenderer, OnePageAtATime)
{
    BookFrame frame = frameOf(PageFace(), solid(kBlue), true);
    QImage image = render(frame);
    EXPECT_TRUE(near(onRight(image, 0.5, 0.5), kBlue));
    EXPECT_TRUE(near(onLeft(image, 0.5, 0.5), kBackground, 2));

    frame.turn = BookTurn { true, false, QPointF(0, 400) };
    // A face built from true and a null picture paints as paper, which is checked below as a light
    // colour.
    frame.nextLeft = PageFace { true, QImage() }; // the back of the sheet: paper
    frame.nextRight = solid(kYellow);
    image = render(frame);
    const QColor paper = onRight(image, 0.12, 0.5);
    EXPECT_TRUE(paper.red() > 180 && paper.green() > 180 && paper.blue() > 150) << describe(paper);
}

TEST(BookRenderer, ExtentHoldsEverythingPainted)
{
    BookFrame frame = frameOf(solid(kGreen), solid(kBlue));
    frame.turn = BookTurn { true, false, QPointF(100, 200) };
    frame.nextLeft = solid(kYellow);
    frame.nextRight = solid(kRed);
    const QImage image = render(frame);
    // toAlignedRect rounds the extent outward to whole pixels before the comparison.
    const QRect extent = BookRenderer::extent(frame).toAlignedRect();
    // Every third pixel in each direction is sampled. Any sample outside the extent must equal the
    // background exactly, and ASSERT stops at the first stray one.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            if (!extent.contains(x, y)) {
                ASSERT_TRUE(near(image.pixelColor(x, y), kBackground, 0)) << x << "," << y;
            }
        }
    }
}
