// One page-turn animation frame of the flipbook at 1920 x 1080, painted with QPainter's
// raster engine off screen, the whole view as the window would paint it (background, book,
// toolbar). The reference is a frame of the same view with the book at rest.
#include "BenchMagazine.h"

#include "player/view/FlipbookView.h"
#include "player/view/TurnController.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr QSize kScreen(1920, 1080);
constexpr int kPoses = 48;
constexpr double kTargetMs = 8.0;

// Set by main before the benchmarks run. paintFrame needs both.
FlipbookView *view = nullptr;
QImage *target = nullptr;

void paintFrame()
{
    // A new painter per frame, so each iteration includes starting and ending the painter.
    QPainter painter(target);
    view->render(&painter);
}

// Corner positions along the path of a click turn (bottom corner lifted in an arc).
QPointF pose(int index)
{
    // t stays strictly inside 0 to 1. Index 0 gives t ≈ 0.0104 and x near 1, while index 47 gives
    // x near -1. y dips by at most 0.16 mid-turn.
    const double t = (index + 0.5) / kPoses;
    return QPointF(1 - 2 * t, 1 - 0.16 * std::sin(M_PI * t));
}

void holdSheet(int fromSpread)
{
    // Ends any turn left by an earlier benchmark before jumping to the spread.
    view->turns()->finishNow();
    view->goToPage(view->spreads().rightPage(fromSpread), false);
    view->waitForPictures();
    // Grabs the right-hand sheet by its bottom corner (1, 1). The second wait lets pictures
    // revealed by the drag decode before timing starts.
    view->turns()->beginDrag(false, true, QPointF(1, 1), true);
    view->waitForPictures();
}

void BM_BookAtRest(benchmark::State &state)
{
    view->turns()->finishNow();
    view->goToPage(10, false);
    view->waitForPictures();
    for (auto _ : state)
        paintFrame();
}

void BM_PageCurlFrame(benchmark::State &state)
{
    holdSheet(5);
    int index = 0;
    for (auto _ : state) {
        // The index cycles through the 48 poses, so every iteration moves the corner before
        // painting.
        view->turns()->dragTo(pose(index++ % kPoses));
        paintFrame();
    }
    // Lets the sheet go so the next benchmark starts from a book at rest.
    view->turns()->release(0);
}

void BM_HardCoverFrame(benchmark::State &state)
{
    // Same motion as the curl benchmark, but holding the sheet of spread 0.
    holdSheet(0);
    int index = 0;
    for (auto _ : state) {
        view->turns()->dragTo(pose(index++ % kPoses));
        paintFrame();
    }
    view->turns()->release(0);
}

// Process CPU time over 7 repetitions, with only the aggregates shown. The median is what the
// printed target refers to.
BENCHMARK(BM_BookAtRest)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PageCurlFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HardCoverFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char *argv[])
{
    // A platform set by the caller is kept; otherwise it is offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!WriteBenchMagazine(folder.path(), QStringLiteral(QUIB_PROGRAM_DIR), 40, QSize(700, 525))) {
        std::fprintf(stderr, "could not write the magazine\n");
        return 1;
    }
    FlipbookView book(
        { folder.filePath("flash.txt"), folder.filePath("pic"), folder.filePath("bg.jpg"), folder.filePath("bg.mp3") });
    book.resize(kScreen);
    book.show();
    // Lets showing and layout finish before the first frame is painted.
    QApplication::processEvents();
    QImage image(kScreen, QImage::Format_RGB32);
    view = &book;
    target = &image;
    std::printf("page %d x %d at %d x %d; target: a turning frame in at most %.0f ms (median), "
                "reference: the same view at rest\n",
                int(book.geometry().page.width()), int(book.geometry().page.height()), kScreen.width(),
                kScreen.height(), kTargetMs);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
