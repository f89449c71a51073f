/*
 * Checks PageCurl::compute, which takes the point a page corner is pulled to, the page size and
 * whether the bottom corner is held. It returns the lifted part (under), its reverse (back), the
 * reflection mapping one onto the other, the clamped corner point, a progress value and
 * backPlacement. The page spans x 0 to 400 from the spine at x = 0, and y 0 to 600.
 * clipToHalfPlane, the polygon cut these pieces rely on, is checked on its own at the end.
 */
#include "player/view/PageCurl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Spine at x = 0, outer edge at x = 400.
const QSizeF kPage(400, 600);

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

TEST(PageCurl, AtTheCornerThePageLiesFlat)
{
    // The bottom corner pulled to its own resting place (400, 600) gives no fold and no progress.
    const PageCurl curl = PageCurl::compute(QPointF(400, 600), kPage, true);
    EXPECT_FALSE(curl.folded);
    EXPECT_DOUBLE_EQ(curl.progress, 0);
}

TEST(PageCurl, HalfwayTheFoldIsTheMiddleOfThePage)
{
    // The bottom corner pulled to the spine's foot folds the page along x = 200. The lifted strip
    // from 200 to 400 lands on 0 to 200, and progress is 0.5.
    const PageCurl curl = PageCurl::compute(QPointF(0, 600), kPage, true);
    ASSERT_TRUE(curl.folded);
    EXPECT_DOUBLE_EQ(curl.progress, 0.5);
    EXPECT_NEAR(curl.under.boundingRect().left(), 200, 1e-9);
    EXPECT_NEAR(curl.under.boundingRect().right(), 400, 1e-9);
    EXPECT_NEAR(curl.back.boundingRect().left(), 0, 1e-9);
    EXPECT_NEAR(curl.back.boundingRect().right(), 200, 1e-9);
    // The reverse lands unmirrored: its left edge (u = 0) lies on the left.
    const QTransform placement = curl.backPlacement(kPage);
    EXPECT_NEAR(placement.map(QPointF(0, 0)).x(), 0, 1e-9);
    EXPECT_NEAR(placement.map(QPointF(400, 0)).x(), 400, 1e-9);
}

TEST(PageCurl, TurnedOverTheReverseCoversTheLeftPage)
{
    // The top corner pulled to (-400, 0) is a full turn. The reverse covers x from -400 to 0 at
    // full height, and progress is 1.
    const PageCurl curl = PageCurl::compute(QPointF(-400, 0), kPage, false);
    ASSERT_TRUE(curl.folded);
    EXPECT_DOUBLE_EQ(curl.progress, 1);
    const QRectF back = curl.back.boundingRect();
    EXPECT_NEAR(back.left(), -400, 1e-6);
    EXPECT_NEAR(back.right(), 0, 1e-6);
    EXPECT_NEAR(back.height(), 600, 1e-6);
    const QTransform placement = curl.backPlacement(kPage);
    EXPECT_NEAR(placement.map(QPointF(0, 0)).x(), -400, 1e-6);
    EXPECT_NEAR(placement.map(QPointF(400, 600)).y(), 600, 1e-6);
}

TEST(PageCurl, ThePaperNeverStretches)
{
    // Pull points far out of reach in several directions, plus one just inside the corner.
    const struct {
        QPointF pulled;
        bool bottom;
    } cases[] = { { { -900, 600 }, true },
                  { { -300, -500 }, true },
                  { { 100, 2000 }, false },
                  { { -400, 900 }, false },
                  { { 399, 599 }, true } };
    for (const auto &c : cases) {
        const PageCurl curl = PageCurl::compute(c.pulled, kPage, c.bottom);
        const QPointF sameEdgeSpine(0, c.bottom ? 600 : 0);
        const QPointF otherEdgeSpine(0, c.bottom ? 0 : 600);
        // The corner must stay within one page width (400) of the spine end on its own edge, and
        // within the page diagonal (about 721.1) of the other spine end.
        EXPECT_LE(distance(curl.point, sameEdgeSpine), 400 + 1e-6);
        EXPECT_LE(distance(curl.point, otherEdgeSpine), std::hypot(400, 600) + 1e-6);
        if (!curl.folded)
            continue;
        // The reverse is the lifted part reflected: same shape, same area, corner at P.
        ASSERT_EQ(curl.back.size(), curl.under.size());
        // Matching is index by index: back[i] must be the reflection of under[i].
        for (qsizetype i = 0; i < curl.under.size(); ++i)
            EXPECT_NEAR(distance(curl.reflection.map(curl.under[i]), curl.back[i]), 0, 1e-6);
        EXPECT_NEAR(distance(curl.reflection.map(curl.corner), curl.point), 0, 1e-6);
    }
}

TEST(PageCurl, ClippingKeepsTheRightSide)
{
    const QPolygonF square(QRectF(0, 0, 10, 10));
    // With point (4, 0) and normal (1, 0), the side kept is x >= 4, which leaves a 6 by 10 strip.
    const QPolygonF right = PageCurl::clipToHalfPlane(square, QPointF(4, 0), QPointF(1, 0));
    EXPECT_EQ(right.boundingRect(), QRectF(4, 0, 6, 10));
    // A line beyond the square keeps nothing, and one before it keeps the whole square.
    EXPECT_TRUE(PageCurl::clipToHalfPlane(square, QPointF(20, 0), QPointF(1, 0)).isEmpty());
    EXPECT_EQ(PageCurl::clipToHalfPlane(square, QPointF(-5, 0), QPointF(1, 0)).boundingRect(), QRectF(0, 0, 10, 10));
}
