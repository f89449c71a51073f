// Writes one small project file of each layout into the folder given, as fuzzing seeds.

#include "authoring/packaging/tests/ProjectBytes.h"
#include "authoring/packaging/tests/SampleProjects.h"
#include "platform/FileSystem.h"

#include <cstdio>

int main(int argc, char **argv)
{
    // Exit code 2 means misuse; 1 means a seed could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The result is ignored; if the folder is missing, the first write fails instead.
    platform::makeFolders(folder);
    // Six seeds. The two current-layout seeds differ in member count and tail ("music" against
    // "filler"), the 106 seed is built word by word, and the rest come ready-made from
    // sampleprojects.
    const std::pair<const char *, ProjectBytes> seeds[] = {
        { "current.vq",
          ProjectBytes()
              .currentHeader(2, 1, 1, "ab")
              .member("a|||b")
              .member("1")
              .member("a,b")
              .raw("10")
              .member("P1")
              .member("P2")
              .member("C")
              .member("BG")
              .member("MAN")
              .member("L&listlist=")
              .member("BACK")
              .raw("music") },
        { "current-plain.vq",
          ProjectBytes()
              .currentHeader(1, 0, 0, "a")
              .member("1")
              .member("1")
              .member("1")
              .raw("00")
              .member("P")
              .member("C")
              .member("BG")
              .member("MAN")
              .member("BACK")
              .raw("filler") },
        { "108.vq", sampleprojects::layout108() },
        { "107.vq", sampleprojects::layout107() },
        { "106.vq",
          ProjectBytes().word(-106).word(1).word(0).member("P").member("C").member("BG").member("MAN").member("BACK") },
        { "oldest.vq", sampleprojects::oldestLayout() },
    };
    for (const auto &[name, bytes] : seeds) {
        // The first failed write stops the run, and seeds already written stay in the folder.
        if (!platform::writeFileAtomically(folder + "/" + name, bytes.bytes())) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
