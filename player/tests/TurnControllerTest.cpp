/*
 * Tests TurnController, which tracks the current spread of a book and the turn in progress. Turns
 * are started by turnForward, turnBackward, turnTo, beginDrag, or by peel, which is dropped again
 * by unpeel. A turn exposes lower and higher spreads, a corner point and a hard flag.
 * currentSpread changes only when a turn lands, either after the animation or at once through
 * finishNow. Pointer x is measured in page widths from the spine (-1 to 1), and y in page heights.
 */
#include "player/view/TurnController.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Four spreads; pages twice as tall as wide.
void prepare(TurnController &turns, int current = 1)
{
    // Aspect 0.5: the page is half as wide as it is tall.
    turns.setPageAspect(0.5);
    turns.setDuration(400);
    // Four spreads, numbered 0 to 3.
    turns.reset(4, current);
}

} // namespace

TEST(TurnController, AClickTurnMovesAndLandsOnTheNextSpread)
{
    TurnController turns;
    prepare(turns);
    QSignalSpy changed(&turns, &TurnController::spreadChanged);
    ASSERT_TRUE(turns.turnForward());
    ASSERT_TRUE(turns.turn().has_value());
    EXPECT_EQ(turns.turn()->lower, 1);
    EXPECT_EQ(turns.turn()->higher, 2);
    EXPECT_EQ(turns.targetSpread(), 2);
    EXPECT_EQ(turns.currentSpread(), 1);
    // The spread changes only once the animation lands, and spreadChanged fires once, carrying 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns.isIdle(); }, 5000));
    EXPECT_EQ(turns.currentSpread(), 2);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().first().toInt(), 2);
}

TEST(TurnController, TurnsStayInsideTheBook)
{
    TurnController turns;
    prepare(turns, 0);
    EXPECT_FALSE(turns.turnBackward());
    // Turning to the current spread or past the last one is refused.
    EXPECT_FALSE(turns.turnTo(0));
    EXPECT_FALSE(turns.turnTo(4));
    EXPECT_TRUE(turns.turnTo(3));
    turns.finishNow();
    EXPECT_EQ(turns.currentSpread(), 3);
    EXPECT_FALSE(turns.turnForward());
    // At the last spread there is no right-hand sheet to grab.
    EXPECT_FALSE(turns.beginDrag(false, true, QPointF(0.9, 0.9), true)); // nothing on the right to turn
}

TEST(TurnController, ARunningTurnLandsBeforeTheNextStarts)
{
    TurnController turns;
    prepare(turns, 0);
    ASSERT_TRUE(turns.turnForward());
    ASSERT_TRUE(turns.turnForward()); // pressed again while the first turn is in the air
    // The second press lands the first turn at once (current 1) and starts the next one towards 2.
    EXPECT_EQ(turns.currentSpread(), 1);
    EXPECT_EQ(turns.targetSpread(), 2);
    turns.finishNow();
    EXPECT_EQ(turns.currentSpread(), 2);
}

TEST(TurnController, ReleasedSheetsFinishOrSpringBack)
{
    // Position alone decides with no velocity: x 0.8 springs back, x 0.3 finishes. A fling
    // overrides position, so -3 finishes from 0.9 and +3 springs back from 0.2. Left-side cases
    // mirror this.
    const struct {
        bool fromLeft;
        double releasedAt; // x of the pointer in page units
        double velocity;
        int lands;
    } cases[] = {
        { false, 0.8, 0, 1 }, // barely lifted: springs back
        { false, 0.3, 0, 2 }, // past a quarter of the way: finishes
        { false, 0.9, -3, 2 }, // flung towards the left: finishes
        { false, 0.2, 3, 1 }, // flung back: springs back
        { true, -0.8, 0, 1 }, // the left page barely lifted: stays
        { true, -0.3, 0, 0 }, // past a quarter: finishes backwards
        { true, -0.9, 3, 0 }, // flung to the right
    };
    for (const auto &c : cases) {
        TurnController turns;
        prepare(turns, 1);
        // (±1, 1) is the bottom outer corner of the right or left page.
        const QPointF corner(c.fromLeft ? -1.0 : 1.0, 1.0);
        ASSERT_TRUE(turns.beginDrag(c.fromLeft, true, corner, true));
        EXPECT_TRUE(turns.isDragging());
        EXPECT_FALSE(turns.turnTo(3)) << "keys wait while a sheet is held";
        turns.dragTo(QPointF(c.releasedAt, 0.95));
        turns.release(c.velocity);
        turns.finishNow();
        EXPECT_EQ(turns.currentSpread(), c.lands) << c.releasedAt << " " << c.velocity;
        EXPECT_TRUE(turns.isIdle());
    }
}

TEST(TurnController, DraggedCornersStayWithinThePapersReach)
{
    TurnController turns;
    prepare(turns, 1);
    ASSERT_TRUE(turns.beginDrag(false, true, QPointF(1, 1), true));
    // Pointers far outside the paper's reach, in four directions.
    for (const QPointF &pointer : { QPointF(-5, 1), QPointF(0, -3), QPointF(0.5, 4), QPointF(-1, 1.8) }) {
        turns.dragTo(pointer);
        const QPointF point = turns.turn()->point;
        // In page heights the page is 0.5 wide: the corner stays within 0.5 of the spine's foot.
        EXPECT_LE(std::hypot(point.x() * 0.5, point.y() - 1), 0.5 + 1e-9) << pointer.x() << "," << pointer.y();
    }
    turns.release(0);
}

TEST(TurnController, DraggingAwayFromTheCornerMovesTheCornerAlike)
{
    TurnController turns;
    prepare(turns, 1);
    // Grabbed at (0.5, 0.5) rather than at the corner, the corner starts at (1, 1). It then moves
    // by the pointer's offset (-0.2, -0.05), ending at (0.8, 0.95).
    ASSERT_TRUE(turns.beginDrag(false, true, QPointF(0.5, 0.5), false));
    EXPECT_EQ(turns.turn()->point, QPointF(1, 1));
    turns.dragTo(QPointF(0.3, 0.45));
    EXPECT_NEAR(turns.turn()->point.x(), 0.8, 1e-9);
    EXPECT_NEAR(turns.turn()->point.y(), 0.95, 1e-9);
}

TEST(TurnController, CoversTurnStiffly)
{
    TurnController turns;
    prepare(turns, 0);
    // Turns from spread 0 or onto spread 3 are hard: 0→1 and 2→3 are hard, 1→2 is not.
    turns.setHardRule([](int lower, int higher) { return lower == 0 || higher == 3; });
    ASSERT_TRUE(turns.turnForward());
    EXPECT_TRUE(turns.turn()->hard);
    turns.finishNow();
    ASSERT_TRUE(turns.turnForward());
    EXPECT_FALSE(turns.turn()->hard);
    turns.finishNow();
    ASSERT_TRUE(turns.turnForward());
    EXPECT_TRUE(turns.turn()->hard);
}

TEST(TurnController, APeeledCornerSettlesBack)
{
    TurnController turns;
    prepare(turns, 1);
    // Peeling the right bottom corner creates a turn towards spread 2 without committing to it;
    // after unpeel the book stays on spread 1.
    turns.peel(false, true);
    ASSERT_TRUE(turns.turn().has_value());
    EXPECT_EQ(turns.turn()->higher, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns.turn() && turns.turn()->point.x() < 1.0; }, 5000));
    turns.unpeel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns.isIdle(); }, 5000));
    EXPECT_EQ(turns.currentSpread(), 1);
}
