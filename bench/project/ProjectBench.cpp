// Save and open of a 40-page project of 5 MB pages against `cat` of the same bytes.
// Saving is compared with cat of the member files into one file, and with the same cat
// followed by `sync` of that file, because a save makes its file durable before renaming
// it. Opening is compared with cat of the project file into one file. All in one run, on
// the same disk (the private temporary folder; set TMPDIR to measure elsewhere).

#include "authoring/packaging/ProjectFileOperations.h"
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/MagazineSession.h"
#include "authoring/workspace/tests/RecordingControls.h"
#include "authoring/workspace/tests/ScriptedUserInterface.h"
#include "bench/common/CatReference.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <benchmark/benchmark.h>

namespace {

using bench::fail;
using bench::quoted;
using bench::randomBytes;
using bench::setBytesPerIteration;

// 40 × 5,000,000 = 200,000,000 bytes of pages.
constexpr int kPages = 40;
constexpr std::size_t kPageBytes = 5 * 1000 * 1000;
constexpr double kTargetRatio = 1.3;

// A program folder with a 40-page magazine, and the files the reference commands use.
struct Setup {
    // First in declaration order, so temp.path() is ready for the members built from it.
    platform::PrivateTempFolder temp;
    RecordingControls controls;
    ScriptedUserInterface ui;
    MagazineSession session;
    // Built after session and ui, which it is given.
    ProjectFileOperations operations;
    std::string projectPath;
    std::string catTarget;
    std::string catSaveCommand;

    explicit Setup(platform::PrivateTempFolder folder)
        : temp(std::move(folder))
        , session(temp.path() + "/program/quib", controls)
        , operations(session, ui)
        , projectPath(temp.path() + "/magazine.vq")
        , catTarget(temp.path() + "/cat.out")
    {
        session.initialise();
        const Workspace &w = session.workspace();
        // Sizes of the shipped files. Each size also serves as its random seed.
        const std::pair<const char *, std::size_t> shipped[] = { { names::DefaultCover, 60000 },
                                                                 { names::DefaultBackCover, 60000 },
                                                                 { names::DefaultBackground, 90000 },
                                                                 { names::Filler, 20 },
                                                                 { names::PlayerTemplate, 1000 } };
        for (const auto &[format, size] : shipped)
            platform::writeFileAtomically(w.path(format), randomBytes(size, size));
        // Runs again once the shipped files exist, then beginNewMagazine starts the magazine the
        // pages are appended to.
        session.initialise();
        session.beginNewMagazine();
        for (int page = 1; page <= kPages; ++page) {
            const std::string path = temp.path() + "/page" + std::to_string(page) + ".jpg";
            // Page seeds are 1 to 40, one per page.
            platform::writeFileAtomically(path, randomBytes(kPageBytes, static_cast<unsigned>(page)));
            session.pages().append({ path, PageEntry::Picture });
        }
        // Saved once here, so projectPath exists for BM_Open and BM_CatOpen even when BM_Save is
        // filtered out.
        save();
        std::string sources;
        for (const std::string &page : session.pages().paths())
            sources += quoted(page) + " ";
        // Pages first, then cover, background, manifest, back cover and filler, quoted and
        // space-separated.
        for (const char *format : { names::DefaultCover, names::DefaultBackground, names::BuildManifest,
                                    names::DefaultBackCover, names::Filler })
            sources += quoted(w.path(format)) + " ";
        catSaveCommand = "cat " + sources + "> " + quoted(catTarget);
    }

    void save()
    {
        // Clearing first makes back() the last message of this save. The queued answer is the path
        // the save dialog returns.
        ui.shown.clear();
        ui.fileAnswers.push_back(projectPath);
        operations.save();
        // Anything but the exact success notice as the last message ends the program.
        if (ui.shown.back() != "notice 杂志保存成功!")
            fail("save");
    }
    void open()
    {
        ui.shown.clear();
        // The open dialog is answered with the same project path.
        ui.fileAnswers.push_back(projectPath);
        operations.openWithDialog();
        // A reopened project must hold all 40 pages, otherwise the program ends.
        if (session.pages().count() != kPages)
            fail("open");
    }
};

Setup &setup()
{
    return bench::sharedSetup<Setup>("quib-project-bench-");
}

void BM_Save(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        s.save();
    // Throughput counts the project file as written by the last save.
    setBytesPerIteration(state, *platform::fileLength(s.projectPath));
}

void BM_CatSave(benchmark::State &state)
{
    const Setup &s = setup();
    bench::timeReference(state, s.catSaveCommand, s.catTarget);
}

void BM_CatSaveThenSync(benchmark::State &state)
{
    const Setup &s = setup();
    bench::timeReference(state, bench::thenSync(s.catSaveCommand, s.catTarget), s.catTarget);
}

void BM_Open(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        s.open();
    // Opening reads the same project file, so its length is the byte count.
    setBytesPerIteration(state, *platform::fileLength(s.projectPath));
}

void BM_CatOpen(benchmark::State &state)
{
    const Setup &s = setup();
    // The open reference copies the project file into one file on the same disk.
    bench::timeReference(state, "cat " + quoted(s.projectPath) + " > " + quoted(s.catTarget), s.catTarget);
}

} // namespace

// Real time, because `cat` runs in a child shell whose CPU time this process would not count.
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CatSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CatSaveThenSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CatOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Save is paired with both cat alone and cat followed by sync.
    bench::RatioReporter reporter({ { "save", "BM_Save", "BM_CatSave" },
                                    { "save", "BM_Save", "BM_CatSaveThenSync" },
                                    { "open", "BM_Open", "BM_CatOpen" } },
                                  kTargetRatio);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Deleting Setup after Shutdown removes its private folder with the project and pages.
    delete &setup();
    return 0;
}
