/*
 * Checks how a page count is laid out as two-sided spreads, and how the view is sized to hold
 * them. BookSpreads is built from a page count and a single-page flag and then queried spread by
 * spread. sidesOf flattens it into (left, right) pairs so that a whole layout can be compared at
 * once. BookGeometry::fit takes the available rectangle, a page width-to-height ratio and the same
 * flag, and returns page and spine placement in whole pixels.
 */
#include "player/core/BookSpreads.h"
#include "player/core/BookGeometry.h"

#include <gtest/gtest.h>

namespace {

constexpr int N = BookSpreads::kNoPage;
constexpr int B = BookSpreads::kBlankPage;

using Sides = std::vector<std::pair<int, int>>;

// Walks every spread in order and records its left and right page numbers.
Sides sidesOf(const BookSpreads &spreads)
{
    Sides sides;
    for (int spread = 0; spread < spreads.spreadCount(); ++spread)
        sides.emplace_back(spreads.leftPage(spread), spreads.rightPage(spread));
    return sides;
}

} // namespace

TEST(BookSpreads, CoverAloneOnTheRightBackCoverAloneOnTheLeft)
{
    // Each row pairs a page count with its expected layout. kNoPage marks a side with no page and
    // kBlankPage a filler page. Page 0 always stands alone on the right, and from two pages on the
    // last page stands alone on the left.
    const struct {
        int pages;
        Sides sides;
    } cases[] = {
        { 0, {} },
        { 1, { { N, 0 } } },
        { 2, { { N, 0 }, { 1, N } } },
        { 3, { { N, 0 }, { 1, B }, { 2, N } } }, // one inner page: a blank keeps the back cover on the left
        { 4, { { N, 0 }, { 1, 2 }, { 3, N } } },
        { 5, { { N, 0 }, { 1, 2 }, { 3, B }, { 4, N } } },
        { 6, { { N, 0 }, { 1, 2 }, { 3, 4 }, { 5, N } } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(sidesOf(BookSpreads(c.pages, false)), c.sides) << c.pages << " pages";
}

TEST(BookSpreads, SinglePagesShowOneAfterAnother)
{
    EXPECT_EQ(sidesOf(BookSpreads(3, true)), (Sides { { N, 0 }, { N, 1 }, { N, 2 } }));
    // In single-page mode each page is its own spread, so page 2 is on spread 2.
    EXPECT_EQ(BookSpreads(3, true).spreadOfPage(2), 2);
}

TEST(BookSpreads, EveryPageIsFoundOnItsSpread)
{
    // Odd and even counts are tried in both modes, so a blank filler never takes the place of a
    // real page in spreadOfPage.
    for (int pages = 1; pages <= 9; ++pages) {
        for (bool single : { false, true }) {
            const BookSpreads spreads(pages, single);
            for (int page = 0; page < pages; ++page) {
                const int spread = spreads.spreadOfPage(page);
                EXPECT_TRUE(spreads.leftPage(spread) == page || spreads.rightPage(spread) == page)
                    << pages << " pages, page " << page << (single ? " single" : " double");
            }
        }
    }
    // Pages outside the book are clamped. Six pages make four spreads, so -4 lands on spread 0 and
    // 99 on the last one, spread 3.
    EXPECT_EQ(BookSpreads(6, false).spreadOfPage(-4), 0);
    EXPECT_EQ(BookSpreads(6, false).spreadOfPage(99), 3);
}

TEST(BookSpreads, NearbyPagesComeNearestFirst)
{
    const BookSpreads spreads(10, false); // spreads: [_,0] [1,2] [3,4] [5,6] [7,8] [9,_]
    // Radius 1 around spread 2, which is [3,4], takes spreads 1 to 3. They are listed as the
    // spread itself, then the one after, then the one before.
    EXPECT_EQ(spreads.pagesNear(2, 1), (QList<int> { 3, 4, 5, 6, 1, 2 }));
    // Spreads before the first are dropped, and the empty left side of spread 0 adds nothing,
    // which leaves five pages.
    EXPECT_EQ(spreads.pagesNear(0, 2), (QList<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(spreads.pagesNear(5, 0), (QList<int> { 9 }));
    // Radius 3 would reach spreads -1 to 5; the spreads that exist give exactly ten entries for
    // the ten pages.
    EXPECT_EQ(spreads.pagesNear(2, 3).size(), 10);
}

TEST(BookGeometry, FitsTheBookWithAMarginAndWholePixels)
{
    const BookGeometry wide = BookGeometry::fit(QRectF(0, 0, 1000, 500), 0.75, false);
    EXPECT_EQ(wide.page.height(), 460); // limited by the height: 4% margin of 500 on each side
    // The width follows from the height: 460 × 0.75 = 345.
    EXPECT_EQ(wide.page.width(), 345);
    // The two 345-pixel pages are centred in the 1000-pixel width, so the spine lands at 500.
    EXPECT_EQ(wide.spineTop.x(), 500);
    EXPECT_TRUE(QRectF(0, 0, 1000, 500).contains(wide.bookRect()));

    const BookGeometry narrow = BookGeometry::fit(QRectF(0, 0, 400, 900), 0.75, true);
    EXPECT_EQ(narrow.page.width(), 368); // limited by the width: 4% of 400 on each side
    // In single-page mode only the right page is laid out, so the book is that page, centred in
    // the 400-pixel width.
    EXPECT_EQ(narrow.bookRect(), narrow.rightRect());
    EXPECT_NEAR(narrow.bookRect().center().x(), 200, 1);

    // A zero-size area or a NaN ratio yields an empty geometry.
    EXPECT_TRUE(BookGeometry::fit(QRectF(0, 0, 0, 0), 0.75, false).isEmpty());
    EXPECT_TRUE(BookGeometry::fit(QRectF(0, 0, 100, 100), std::nan(""), false).isEmpty());
    // Absurd proportions are held to a sane range.
    const BookGeometry thin = BookGeometry::fit(QRectF(0, 0, 1000, 1000), 0.001, false);
    EXPECT_NEAR(thin.page.width() / thin.page.height(), BookGeometry::kMinPageAspect, 0.01);
}
