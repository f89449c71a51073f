#include "player/program/StartupReport.h"

#include "player/view/FlipbookView.h"
#include "player/view/MovieView.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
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

StartupReport::StartupReport(MovieView *view, QObject *parent)
    : QObject(parent)
{
    auto *book = qobject_cast<FlipbookView *>(view->sceneWidget());
    if (!book) {
        std::printf("error=the scene is no flipbook\n");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    connect(book, &FlipbookView::firstSpreadShown, this, &StartupReport::firstSpreadShown);
}

void StartupReport::firstSpreadShown()
{
    const qint64 launched = qEnvironmentVariableIntValue(kLaunchVariable) > 0
                                ? qgetenv(kLaunchVariable).toLongLong()
                                : 0;
    if (launched > 0)
        std::printf("first-spread-ms=%.1f\n", double(monotonicNanoseconds() - launched) / 1e6);
    std::fflush(stdout);
    QTimer::singleShot(kSettleMs, this, &StartupReport::reportMemory);
}

void StartupReport::reportMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    const QByteArray text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
    std::printf("rss-kb=%lld\npeak-rss-kb=%lld\n", statusKilobytes(text, "VmRSS"), statusKilobytes(text, "VmHWM"));
    std::fflush(stdout);
    QCoreApplication::quit();
}
