#pragma once

#include <QObject>

class MovieView;

// Measurement aid for bench/player: with --report-startup the player prints, on standard
// output, how long after its launch the first spread was on screen (the launcher passes
// its monotonic clock reading in QUIB_PLAYER_LAUNCHED_NS) and, once the pages around it
// are decoded, its resident memory; then it quits.
class StartupReport : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kOption = "--report-startup";
    static constexpr const char *kLaunchVariable = "QUIB_PLAYER_LAUNCHED_NS";
    static constexpr int kSettleMs = 1500;

    explicit StartupReport(MovieView *view, QObject *parent = nullptr);

private:
    void firstSpreadShown();
    void reportMemory();
};
