#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QVariantAnimation>

#include <functional>
#include <optional>

// Which spread a book shows and how its sheets move: turns started by a click, a key or a
// jump, sheets dragged by the pointer and released, and the corner peeled on hover.
//
// Points are in page units in the frame of the right page: x = 0 at the spine, 1 at the
// right page's outer edge, -1 at the left page's outer edge; y = 0 at the top, 1 at the
// bottom. A turn moves a sheet between a lower and a higher spread; its corner lies at
// x = 1 while the lower spread shows and at x = -1 once the higher one does.
class TurnController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMinSettleMs = 70;
    static constexpr double kFinishProgress = 0.25; // a released sheet past this finishes
    static constexpr double kFlingSpeed = 1.6; // page widths per second that finish a turn
    static constexpr double kPeel = 0.06; // of the shorter page side

    struct Turn {
        int lower = 0;
        int higher = 0;
        bool bottomCorner = true;
        bool hard = false;
        QPointF point; // the pulled corner
    };

    explicit TurnController(QObject *parent = nullptr);

    // Starts over at spread current of count, without animation.
    void reset(int spreadCount, int current);
    void setPageAspect(double aspect); // page width / height, for the paper's reach
    void setDuration(int milliseconds); // of a whole turn
    // Which sheets turn stiffly (covers): asked with the two spreads of a turn.
    void setHardRule(std::function<bool(int lower, int higher)> rule);

    int spreadCount() const { return m_spreadCount; }
    int currentSpread() const { return m_current; }
    // The spread a running turn will land on, or the current one.
    int targetSpread() const;
    bool isIdle() const { return !m_turn.has_value(); }
    bool isDragging() const { return m_phase == Phase::Dragging; }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    const std::optional<Turn> &turn() const { return m_turn; }

    // Animated turns. A turn already running lands at once first. False when there is
    // nowhere to go or a sheet is held by the pointer.
    bool turnTo(int spread);
    bool turnForward() { return turnTo(targetSpread() + 1); }
    bool turnBackward() { return turnTo(targetSpread() - 1); }

    // The pointer rests on a turnable corner (leftSide: the left page's) or leaves it.
    void peel(bool leftSide, bool bottomCorner);
    void unpeel();

    // The pointer takes a sheet: at its corner (the corner follows the pointer) or anywhere
    // else on the page (the corner moves as the pointer does). False when that side cannot
    // turn.
    bool beginDrag(bool leftSide, bool bottomCorner, const QPointF &pointer, bool atCorner);
    void dragTo(const QPointF &pointer);
    // velocity: of the pointer along x, page widths per second (negative towards the left).
    void release(double velocity);

    // Lands a running turn at once.
    void finishNow();

signals:
    void changed();
    void spreadChanged(int spread);
    void turnStarted(); // a sheet starts to move towards another spread

private:
    enum class Phase { Idle, Peeling, Unpeeling, Dragging, Settling, Turning };

    struct Path {
        QPointF from;
        QPointF to;
        double lift = 0; // sideways bulge in the middle of the path, page heights
    };

    bool canTurn(int lower, int higher) const;
    Turn makeTurn(int lower, int higher, bool bottomCorner) const;
    QPointF clamped(const QPointF &point, bool bottomCorner) const;
    QPointF cornerOf(bool higherSide, bool bottomCorner) const;
    void animate(Phase phase, const Path &path, int milliseconds, QEasingCurve::Type easing);
    void onStep(double t);
    void onFinished();
    void land(int spread);

    int m_spreadCount = 0;
    int m_current = 0;
    int m_duration = 700;
    double m_aspect = 0.75;
    std::function<bool(int, int)> m_hardRule;
    Phase m_phase = Phase::Idle;
    std::optional<Turn> m_turn;
    int m_landing = 0; // the spread the running animation ends on
    Path m_path;
    QVariantAnimation m_animation;
    QPointF m_dragStart; // the corner when the pointer took the sheet
    QPointF m_pointerStart;
    bool m_dragFromHigher = false;
    bool m_dragAtCorner = false;
};
