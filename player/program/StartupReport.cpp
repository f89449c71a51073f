/*
 * Times the player's start for --report-startup. markMain stamps a monotonic clock, and the
 * constructor picks the signal for "first on screen" according to the scene widget. shown then
 * prints, once, the delays measured from the launcher's clock reading. reportMemory prints memory
 * use and window size kSettleMs later, then quits.
 */
#include "player/program/StartupReport.h"

#include "player/view/FlipbookView.h"
#include "player/view/MovieView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

qint64 mainStarted = 0;

qint64 monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Milliseconds from the launch to at, or -1 when the launcher did not say when it launched.
double sinceLaunch(qint64 at)
{
    // Example: launched at 1000000000 ns and at 1250000000 ns give 250.0 ms; an unset or
    // unreadable variable gives 0, and so -1.
    const qint64 launched = qgetenv(StartupReport::kLaunchVariable).toLongLong(); // 0 when unset
    return launched > 0 ? double(at - launched) / 1e6 : -1;
}

// A "Vm...:  1234 kB" line of /proc/self/status, in kB; -1 when absent.
qint64 statusKilobytes(const QByteArray &status, const QByteArray &key)
{
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

void StartupReport::markMain()
{
    mainStarted = monotonicNanoseconds();
}

StartupReport::StartupReport(MovieView *view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
    if (auto *book = qobject_cast<FlipbookView *>(view->sceneWidget()))
        connect(book, &FlipbookView::firstSpreadShown, this, &StartupReport::shown);
    else if (view->sceneWidget())
        view->sceneWidget()->installEventFilter(this); // other scenes are shown once painted
    else
        QTimer::singleShot(0, this, &StartupReport::shown);
}

bool StartupReport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_shown)
        QTimer::singleShot(0, this, &StartupReport::shown);
    // Events pass on, so the scene still paints.
    return QObject::eventFilter(watched, event);
}

void StartupReport::shown()
{
    if (m_shown)
        return;
    m_shown = true;
    std::printf("main-ms=%.1f\nfirst-spread-ms=%.1f\n", sinceLaunch(mainStarted), sinceLaunch(monotonicNanoseconds()));
    std::fflush(stdout);
    QTimer::singleShot(kSettleMs, this, &StartupReport::reportMemory);
}

void StartupReport::reportMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // An unreadable status file makes both memory values -1.
    const QByteArray text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
    std::printf("rss-kb=%lld\npeak-rss-kb=%lld\nwindow=%dx%d\n", statusKilobytes(text, "VmRSS"),
                statusKilobytes(text, "VmHWM"), m_view->width(), m_view->height());
    std::fflush(stdout);
    QCoreApplication::quit();
}
