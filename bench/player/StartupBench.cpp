// The player program on a built magazine of 40 pages of 700 x 525 JPEGs: how long after its
// launch the first spread is on screen, and its resident memory once the pages around the
// reader are decoded. Run several times; medians are printed beside the targets, and beside
// the same program showing its welcome scene (no pictures at all) as the reference: the
// cost of starting a Qt program here. Once in its window and once in full screen.
//   player_startup_bench [RUNS]
// QT_QPA_PLATFORM is passed on (offscreen when unset, whose screen is only 800 x 600). For a
// real X server at full HD, with a window manager so that full screen is honoured:
//   xvfb-run -a -s "-screen 0 1920x1080x24" sh -c 'openbox & sleep 1; QT_QPA_PLATFORM=xcb player_startup_bench'
#include "BenchMagazine.h"
#include "player/program/StartupReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr double kTargetFirstSpreadMs = 300;
constexpr double kTargetResidentMb = 200;

struct Run {
    QByteArray window;
    double mainMs = -1;
    double firstSpreadMs = -1;
    double residentMb = -1;
    double peakMb = -1;
};

qint64 monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double valueOf(const QByteArray &output, const QByteArray &key)
{
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1).toDouble();
    }
    return -1;
}

Run runOnce(const QString &folder, bool fullScreen, const QString &scene)
{
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains("QT_QPA_PLATFORM"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert(StartupReport::kLaunchVariable, QString::number(monotonicNanoseconds()));
    player.setProcessEnvironment(environment);
    QStringList arguments = { StartupReport::kOption };
    if (!scene.isEmpty())
        arguments.append(QDir(folder).filePath(scene));
    if (fullScreen)
        arguments.append("--full-screen");
    player.start(QDir(folder).filePath("temp1.exe"), arguments);
    Run run;
    if (!player.waitForFinished(60000))
        return run;
    const QByteArray output = player.readAllStandardOutput();
    run.mainMs = valueOf(output, "main-ms");
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("window="))
            run.window = line.mid(7);
    }
    run.firstSpreadMs = valueOf(output, "first-spread-ms");
    run.residentMb = valueOf(output, "rss-kb") / 1024;
    run.peakMb = valueOf(output, "peak-rss-kb") / 1024;
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

Run medianOf(const QString &folder, int runs, bool fullScreen, const QString &scene = QString())
{
    std::vector<double> main, first, resident, peak;
    const QByteArray window = runOnce(folder, fullScreen, scene).window; // also warms the file cache
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(folder, fullScreen, scene);
        main.push_back(run.mainMs);
        first.push_back(run.firstSpreadMs);
        resident.push_back(run.residentMb);
        peak.push_back(run.peakMb);
    }
    return { window, median(main), median(first), median(resident), median(peak) };
}

bool prepare(const QString &folder, int pages)
{
    const QString program = QStringLiteral(QUIB_PROGRAM_DIR);
    return WriteBenchMagazine(folder, program, pages, QSize(700, 525))
        && QFile::copy(QDir(program).filePath("vrb/magzine.vrb"), QDir(folder).filePath("temp1.exe"))
        && QFile::setPermissions(QDir(folder).filePath("temp1.exe"),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir big;
    QTemporaryDir small;
    if (!prepare(big.path(), 40) || !prepare(small.path(), 2)
        || !QFile::copy(QDir(QStringLiteral(QUIB_PROGRAM_DIR)).filePath("2.swf"),
                        QDir(small.path()).filePath("welcome.swf"))) {
        std::fprintf(stderr, "could not prepare the magazines\n");
        return 1;
    }
    std::printf("player program, median of %d runs (platform %s)\n", runs,
                qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "offscreen" : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("%-40s %12s %12s %12s\n", "", "40 pages", "welcome", "target");
    bool met = true;
    for (bool fullScreen : { false, true }) {
        const Run reference = medianOf(small.path(), runs, fullScreen, "welcome.swf");
        const Run measured = medianOf(big.path(), runs, fullScreen);
        const QByteArray where = measured.window.isEmpty() ? QByteArray("?") : measured.window;
        std::printf("%-28s %-11s %9.1f ms %9.1f ms\n", "main() begins,", where.constData(), measured.mainMs,
                    reference.mainMs);
        std::printf("%-28s %-11s %9.1f ms %9.1f ms %9.0f ms\n", "first spread on screen,", where.constData(),
                    measured.firstSpreadMs, reference.firstSpreadMs, kTargetFirstSpreadMs);
        std::printf("%-28s %-11s %9.1f MB %9.1f MB %9.0f MB\n", "resident memory,", where.constData(),
                    measured.residentMb, reference.residentMb, kTargetResidentMb);
        std::printf("%-28s %-11s %9.1f MB %9.1f MB\n", "peak resident memory,", where.constData(), measured.peakMb,
                    reference.peakMb);
        met = met && measured.firstSpreadMs >= 0 && measured.firstSpreadMs <= kTargetFirstSpreadMs
            && measured.residentMb >= 0 && measured.residentMb < kTargetResidentMb;
    }
    std::printf("%s\n", met ? "targets met" : "TARGETS MISSED");
    return met ? 0 : 1;
}
