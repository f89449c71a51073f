/*
 * Keeps the current spread and moves one sheet at a time through a small state machine of phases.
 * Click turns, settling after a drag, peeling and unpeeling all run on the single m_animation:
 * onStep() moves m_turn->point along m_path, and onFinished() either lands the turn or drops the
 * sheet. While dragging, the pointer sets the point directly through dragTo(). land() is the only
 * place that advances m_current after a turn, and it emits spreadChanged only when the spread
 * actually changes. reset() must set the spread count first, otherwise canTurn() refuses every
 * turn.
 */
#include "player/view/TurnController.h"

#include "player/view/PageCurl.h"

#include <algorithm>
#include <cmath>

namespace {

// The peel and unpeel durations are in ms. kTurnLift is the path bulge of a click turn, and
// kHardPeel is the sideways lift of a stiff sheet.
constexpr int kPeelMs = 220;
constexpr int kUnpeelMs = 160;
constexpr double kTurnLift = 0.16; // page heights
constexpr double kHardPeel = 0.08; // page widths

} // namespace

TurnController::TurnController(QObject *parent)
    : QObject(parent)
{
    // The animated value runs from 0 to 1 and reaches onStep() as t. The easing curve is set per
    // phase in animate().
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { onStep(value.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, &TurnController::onFinished);
}

// Stops the animation without landing, so a running turn is discarded rather than completed. A
// count of zero or less forces current to 0; otherwise current is clamped into range.
void TurnController::reset(int spreadCount, int current)
{
    m_animation.stop();
    m_turn.reset();
    m_phase = Phase::Idle;
    m_spreadCount = std::max(0, spreadCount);
    m_current = m_spreadCount > 0 ? std::clamp(current, 0, m_spreadCount - 1) : 0;
    emit changed();
}

void TurnController::setPageAspect(double aspect)
{
    // Zero, negative, NaN or infinite values are ignored and the previous aspect (0.75 at first)
    // is kept. clamped() and peel() divide by m_aspect.
    if (aspect > 0 && std::isfinite(aspect))
        m_aspect = aspect;
}

void TurnController::setDuration(int milliseconds)
{
    m_duration = std::max(1, milliseconds);
}

void TurnController::setHardRule(std::function<bool(int, int)> rule)
{
    m_hardRule = std::move(rule);
}

int TurnController::targetSpread() const
{
    // While a turn runs, this reports its destination, so repeated forward presses chain. For
    // example, while 3 turns to 4, turnForward() asks for 5: turnTo() lands 4 at once and then
    // starts 4→5.
    return (m_phase == Phase::Turning || m_phase == Phase::Settling) ? m_landing : m_current;
}

bool TurnController::canTurn(int lower, int higher) const
{
    return lower >= 0 && higher < m_spreadCount && lower < higher;
}

TurnController::Turn TurnController::makeTurn(int lower, int higher, bool bottomCorner) const
{
    Turn turn;
    turn.lower = lower;
    turn.higher = higher;
    turn.bottomCorner = bottomCorner;
    turn.hard = m_hardRule && m_hardRule(lower, higher);
    return turn;
}

QPointF TurnController::cornerOf(bool higherSide, bool bottomCorner) const
{
    // The higher side puts the corner at x = −1, where the sheet lies over the left page. The
    // bottom corner has y = 1.
    return QPointF(higherSide ? -1.0 : 1.0, bottomCorner ? 1.0 : 0.0);
}

QPointF TurnController::clamped(const QPointF &point, bool bottomCorner) const
{
    // A hard sheet only has x held within ±1 and keeps its y, so it swings as a flat board.
    if (m_turn && m_turn->hard)
        return QPointF(std::clamp(point.x(), -1.0, 1.0), point.y());
    // In units of the page height the page is m_aspect wide and 1 high.
    const QPointF inUnits(point.x() * m_aspect, point.y());
    // PageCurl::clampPoint works in page-height units on an aspect × 1 page, so x is scaled in and
    // back out.
    const QPointF limited = PageCurl::clampPoint(inUnits, QSizeF(m_aspect, 1), bottomCorner);
    return QPointF(limited.x() / m_aspect, limited.y());
}

bool TurnController::turnTo(int spread)
{
    if (m_phase == Phase::Dragging || spread < 0 || spread >= m_spreadCount)
        return false;
    // Lands any running turn first, which can change m_current. For example, during a 2→3 turn,
    // turnTo(3) lands 3 and then returns false.
    finishNow();
    if (spread == m_current)
        return false;
    const bool forward = spread > m_current;
    const int lower = std::min(spread, m_current);
    const int higher = std::max(spread, m_current);
    // finishNow() has let go of any peel: a click turn starts from the corner.
    const QPointF start = cornerOf(!forward, true);
    m_turn = makeTurn(lower, higher, true);
    m_landing = spread;
    emit turnStarted();
    // A jump of several spreads is still one sheet. The lift arches the bottom corner upward
    // halfway along its path.
    animate(Phase::Turning, { start, cornerOf(forward, true), kTurnLift }, m_duration, QEasingCurve::InOutSine);
    return true;
}

void TurnController::peel(bool leftSide, bool bottomCorner)
{
    // A peel is only started from rest or from another peel, never during a drag or a turn.
    if (m_phase != Phase::Idle && m_phase != Phase::Peeling && m_phase != Phase::Unpeeling)
        return;
    const int lower = leftSide ? m_current - 1 : m_current;
    const int higher = lower + 1;
    if (!canTurn(lower, higher))
        return;
    const bool sameSheet
        = m_turn && m_turn->lower == lower && m_turn->higher == higher && m_turn->bottomCorner == bottomCorner;
    if (sameSheet && m_phase == Phase::Peeling)
        return;
    const QPointF corner = cornerOf(leftSide, bottomCorner);
    // When unpeeling the same corner, the peel restarts from where the corner currently is, so it
    // reverses without a jump.
    const QPointF start = sameSheet ? m_turn->point : corner;
    m_turn = makeTurn(lower, higher, bottomCorner);
    QPointF target;
    if (m_turn->hard) {
        target = corner + QPointF(leftSide ? kHardPeel : -kHardPeel, 0);
    } else {
        // The peel moves the same physical distance inward on both axes. With aspect 0.75, shorter
        // is 0.045 page heights, which is 0.045 / 0.75 = 0.06 widths. A bottom-right peel
        // therefore aims at (0.94, 0.955).
        const double shorter = std::min(m_aspect, 1.0) * kPeel;
        target = corner + QPointF((leftSide ? shorter : -shorter) / m_aspect, bottomCorner ? -shorter : shorter);
    }
    animate(Phase::Peeling, { start, target, 0 }, kPeelMs, QEasingCurve::OutCubic);
}

void TurnController::unpeel()
{
    if (m_phase != Phase::Peeling || !m_turn)
        return;
    // The left page's sheet has lower = current − 1. A peel that has finished stays in the Peeling
    // phase, so it can still be unpeeled.
    const bool leftSide = m_turn->lower < m_current;
    animate(Phase::Unpeeling, { m_turn->point, cornerOf(leftSide, m_turn->bottomCorner), 0 }, kUnpeelMs,
            QEasingCurve::InCubic);
}

bool TurnController::beginDrag(bool leftSide, bool bottomCorner, const QPointF &pointer, bool atCorner)
{
    finishNow();
    const int lower = leftSide ? m_current - 1 : m_current;
    const int higher = lower + 1;
    if (!canTurn(lower, higher))
        return false;
    const bool samePeel
        = m_turn && m_turn->lower == lower && m_turn->higher == higher && m_turn->bottomCorner == bottomCorner;
    m_animation.stop();
    m_dragStart = samePeel ? m_turn->point : cornerOf(leftSide, bottomCorner);
    m_turn = makeTurn(lower, higher, bottomCorner);
    m_pointerStart = pointer;
    m_dragFromHigher = leftSide;
    m_dragAtCorner = atCorner;
    m_phase = Phase::Dragging;
    emit turnStarted();
    dragTo(pointer);
    return true;
}

void TurnController::dragTo(const QPointF &pointer)
{
    if (m_phase != Phase::Dragging || !m_turn)
        return;
    // Anywhere else on the page, the corner moves by the pointer's offset. For example, start
    // corner (1, 1), pointer taken at (0.6, 0.5) and moved to (0.4, 0.5) gives (0.8, 1).
    const QPointF wanted = m_dragAtCorner ? pointer : m_dragStart + (pointer - m_pointerStart);
    m_turn->point = clamped(wanted, m_turn->bottomCorner);
    emit changed();
}

void TurnController::release(double velocity)
{
    if (m_phase != Phase::Dragging || !m_turn)
        return;
    // Progress is 0 at x = 1 and 1 at x = −1, so x = 0.4 gives 0.3.
    const double progress = (1 - m_turn->point.x()) / 2;
    bool towardsHigher;
    // From the left, a sheet falls back to the lower spread if it was pulled back past a quarter
    // (progress < 0.75) or flung right, unless it was flung left. From the right, it goes to the
    // higher spread once progress exceeds 0.25 or it was flung left, unless it was flung right.
    // For example, a right-side release at x = 0.4 with no speed gives progress 0.3 and turns.
    if (m_dragFromHigher)
        towardsHigher = !(progress < 1 - kFinishProgress || velocity > kFlingSpeed) || velocity < -kFlingSpeed;
    else
        towardsHigher = (progress > kFinishProgress || velocity < -kFlingSpeed) && velocity <= kFlingSpeed;
    m_landing = towardsHigher ? m_turn->higher : m_turn->lower;
    const QPointF target = cornerOf(towardsHigher, m_turn->bottomCorner);
    const double distance = std::abs(target.x() - m_turn->point.x()) / 2;
    // The time scales with the distance left, in half-widths. Going from x = 0.4 to −1 is 0.7, so
    // 700 × 0.7 = 490 ms, with a floor of 70 ms.
    const int milliseconds = std::max(kMinSettleMs, int(std::lround(m_duration * distance)));
    animate(Phase::Settling, { m_turn->point, target, 0 }, milliseconds, QEasingCurve::OutCubic);
}

void TurnController::finishNow()
{
    // Dragging and Idle are left untouched. A peel is dropped without animation.
    switch (m_phase) {
    case Phase::Turning:
    case Phase::Settling:
        m_animation.stop();
        land(m_landing);
        break;
    case Phase::Peeling:
    case Phase::Unpeeling:
        m_animation.stop();
        m_turn.reset();
        m_phase = Phase::Idle;
        emit changed();
        break;
    default:
        break;
    }
}

void TurnController::animate(Phase phase, const Path &path, int milliseconds, QEasingCurve::Type easing)
{
    m_animation.stop();
    // The phase is set before start(), so the first onStep() already sees the new phase.
    m_phase = phase;
    m_path = path;
    m_animation.setDuration(std::max(1, milliseconds));
    m_animation.setEasingCurve(easing);
    m_animation.start();
}

void TurnController::onStep(double t)
{
    if (!m_turn || m_phase == Phase::Idle || m_phase == Phase::Dragging)
        return;
    const QPointF along = m_path.from + (m_path.to - m_path.from) * t;
    // The sine lift is zero at both ends and full at t = 0.5. The bottom corner rises and the top
    // corner drops: with lift 0.16, the bottom corner reaches y = 0.84 at mid-path.
    const double bulge = m_path.lift * std::sin(M_PI * t);
    const QPointF point = along + QPointF(0, m_turn->bottomCorner ? -bulge : bulge);
    m_turn->point = clamped(point, m_turn->bottomCorner);
    emit changed();
}

void TurnController::onFinished()
{
    switch (m_phase) {
    case Phase::Turning:
    case Phase::Settling:
        land(m_landing);
        break;
    case Phase::Unpeeling:
        m_turn.reset();
        m_phase = Phase::Idle;
        emit changed();
        break;
    default:
        emit changed(); // a finished peel keeps the corner lifted, now at rest
        break;
    }
}

void TurnController::land(int spread)
{
    m_turn.reset();
    m_phase = Phase::Idle;
    const bool moved = spread != m_current;
    m_current = spread;
    emit changed();
    if (moved)
        emit spreadChanged(spread);
}
