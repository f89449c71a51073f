// Building a 40-page magazine of 5 MB pages (about 200 MB, plus a 10 MB editor program), and
// unpacking it as magazine mode does, against `cat` of the same bytes into one file, all in
// one run on the same disk (a private temporary folder; set TMPDIR to measure elsewhere).
// A build makes its file durable before renaming it over the target, so it is also compared
// with the same cat followed by `sync` of that file. Unpacking is measured on its own and as
// the whole magazine-mode run (private folder, unpacking, a player that ends at once, removal).

#include "authoring/packaging/BinaryFile.h"
#include "authoring/packaging/BoundBundle.h"
#include "authoring/packaging/MagazineBuild.h"
#include "authoring/packaging/MagazineMode.h"
#include "authoring/packaging/MagazineUnpacker.h"
#include "authoring/packaging/tests/TestExecutables.h"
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

// 40 pages of 5,000,000 bytes make 200,000,000 bytes, the bulk of both the magazine and the cat
// input.
constexpr int kPages = 40;
constexpr std::size_t kPageBytes = 5 * 1000 * 1000;
constexpr std::size_t kProgramBytes = 10 * 1000 * 1000;
constexpr std::size_t kPlayerBytes = 1000 * 1000;
// The same value goes into the program's record and to MagazineBuild.
constexpr std::uint32_t kMarker = 0x5EED1E55u;
// Only printed beside each ratio. A ratio above it fails nothing.
constexpr double kTargetRatio = 1.3;

// Any write failure ends the program with the path as its message.
void put(const std::string &path, const std::string &bytes)
{
    if (!platform::writeFileAtomically(path, bytes))
        fail(path);
}

// A program folder with a 40-page magazine ready to build, the built magazine, and the
// commands of the references.
struct Setup {
    // Declared first, because members are initialised in declaration order and session's path is
    // built from temp.path().
    platform::PrivateTempFolder temp;
    RecordingControls controls;
    ScriptedUserInterface ui;
    MagazineSession session;
    std::string magazinePath;
    std::string unpackFolder;
    std::string catTarget;
    std::string catBuildCommand;
    std::string catUnpackCommand;
    // The size of the program at modulePath. Reading the bundle and magazine mode both need it,
    // and the unpacking byte counts subtract it.
    std::uint32_t authoringLength = 0;

    explicit Setup(platform::PrivateTempFolder folder)
        : temp(std::move(folder))
        , session(temp.path() + "/program/quib", controls)
        , magazinePath(temp.path() + "/magazine.run")
        , unpackFolder(temp.path() + "/unpacked")
        , catTarget(temp.path() + "/cat.out")
    {
        session.initialise();
        const Workspace &w = session.workspace();
        // An 8-byte record whose first four bytes hold kMarker, put at offset 0 ahead of the icon
        // block.
        std::string record(8, '\0');
        testexe::put32(record, 0, kMarker);
        const std::string program = testexe::elfExecutable(
            record + testexe::iconBlock(testexe::iconImage(32, 32, 32, 1)) + randomBytes(kProgramBytes, 1), "");
        put(session.state().modulePath, program);
        authoringLength = static_cast<std::uint32_t>(program.size());
        // The player template is a shell script that exits at once, so magazine mode measures
        // everything but playing time.
        put(w.path(names::PlayerTemplate), "#!/bin/sh\nexit 0\n" + randomBytes(kPlayerBytes, 2));
        put(w.path(names::BuildMovie), "quib-scene 1\nkind=flipbook\n");
        put(w.path(names::Filler), "filler");
        put(w.path(names::DefaultIcon), testexe::iconFile({ testexe::iconImage(32, 32, 32, 3) }));

        ProjectState &state = session.state();
        state.iconPath = w.path(names::DefaultIcon);
        state.coverPath = temp.path() + "/cover.jpg";
        state.backCoverPath = temp.path() + "/back.jpg";
        state.backgroundPath = temp.path() + "/background.jpg";
        put(state.coverPath, randomBytes(60000, 4));
        put(state.backCoverPath, randomBytes(60000, 5));
        put(state.backgroundPath, randomBytes(90000, 6));
        for (int page = 1; page <= kPages; ++page) {
            const std::string path = temp.path() + "/page" + std::to_string(page) + ".jpg";
            put(path, randomBytes(kPageBytes, 100 + static_cast<unsigned>(page)));
            session.pages().append({ path, PageEntry::Picture });
        }
        // Built once here, so magazinePath exists for BM_Unpack and BM_MagazineMode even when
        // BM_Build is filtered out.
        build();

        std::string members;
        for (const std::string &page : session.pages().paths())
            members += quoted(page) + " ";
        for (const std::string &path : { w.path(names::BuildMovie), w.path(names::BuildManifest), state.backgroundPath,
                                         state.coverPath, state.backCoverPath, w.path(names::Filler) })
            members += quoted(path) + " ";
        const std::string player = quoted(w.path(names::PlayerTemplate)) + " ";
        // The unpack reference leaves out the program, matching the unpacking byte counts, which
        // subtract authoringLength.
        catBuildCommand = "cat " + quoted(state.modulePath) + " " + player + members + "> " + quoted(catTarget);
        catUnpackCommand = "cat " + player + members + "> " + quoted(catTarget);
    }

    void build()
    {
        // Cleared so the recorded messages do not pile up over the iterations.
        ui.shown.clear();
        if (!MagazineBuild(session, ui, kMarker).build(magazinePath))
            fail("build");
    }

    void unpack()
    {
        BinaryFile file;
        if (!file.open(magazinePath, BinaryFile::Access::Read))
            fail("open");
        // A missing bundle or an unpack that is not complete ends the program.
        const auto reading = BoundBundle::read(file, authoringLength);
        if (!reading.bundle || !MagazineUnpacker::unpack(file, *reading.bundle, unpackFolder).complete)
            fail("unpack");
    }

    void play()
    {
        if (MagazineMode().play(magazinePath, authoringLength) != 0)
            fail("magazine mode");
    }
};

Setup &setup()
{
    // The first call builds the whole Setup, 200 MB of files and one build, before any timing
    // loop, so no benchmark pays for it.
    return bench::sharedSetup<Setup>("quib-magazine-bench-");
}

void BM_Build(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        s.build();
    // The length of the magazine written by the last iteration.
    setBytesPerIteration(state, *platform::fileLength(s.magazinePath));
}

void BM_CatBuild(benchmark::State &state)
{
    const Setup &s = setup();
    bench::timeReference(state, s.catBuildCommand, s.catTarget);
}

void BM_CatBuildThenSync(benchmark::State &state)
{
    const Setup &s = setup();
    bench::timeReference(state, bench::thenSync(s.catBuildCommand, s.catTarget), s.catTarget);
}

void BM_Unpack(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        s.unpack();
    // Only the bytes after the authoring program are unpacked.
    setBytesPerIteration(state, *platform::fileLength(s.magazinePath) - s.authoringLength);
}

void BM_MagazineMode(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        s.play();
    setBytesPerIteration(state, *platform::fileLength(s.magazinePath) - s.authoringLength);
}

void BM_CatUnpack(benchmark::State &state)
{
    const Setup &s = setup();
    bench::timeReference(state, s.catUnpackCommand, s.catTarget);
}

} // namespace

// Real time, because `cat` runs in a child shell whose CPU time this process would not count. Five
// iterations keep the disk-bound runs short.
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CatBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CatBuildThenSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MagazineMode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CatUnpack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter({ { "build", "BM_Build", "BM_CatBuild" },
                                    { "build", "BM_Build", "BM_CatBuildThenSync" },
                                    { "unpack", "BM_Unpack", "BM_CatUnpack" },
                                    { "magazine mode", "BM_MagazineMode", "BM_CatUnpack" } },
                                  kTargetRatio);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Deleting Setup after Shutdown removes its private folder. If no benchmark ran, setup()
    // creates it here only to delete it.
    delete &setup();
    return 0;
}
