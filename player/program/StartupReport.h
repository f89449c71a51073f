#pragma once

#include <QObject>

class MovieView;

// Measurement aid for bench/player: with --report-startup the player prints, on standard
// output, how long after its launch main() began and the scene was first on screen (for a
// book: its first spread with every picture) — the launcher passes its monotonic clock
// reading in QUIB_PLAYER_LAUNCHED_NS — and, a moment later, its resident memory and window
// size; then it quits.
class StartupReport : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kOption = "--report-startup";
    static constexpr const char *kLaunchVariable = "QUIB_PLAYER_LAUNCHED_NS";
    static constexpr int kSettleMs = 1500;

    // Notes the time main() began; call first thing.
    static void markMain();

    explicit StartupReport(MovieView *view, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void shown();
    void reportMemory();

    MovieView *m_view;
    bool m_shown = false;
};
