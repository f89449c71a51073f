// Writes seed inputs for the magazine fuzzers into the folder named on the command line:
// bundle/ holds L0 words followed by small built magazines (with and without music, with
// pages of both kinds), icon/ small PE and ELF executables with icon images.

#include "authoring/packaging/tests/TestExecutables.h"
#include "platform/FileSystem.h"

#include <cstdio>

namespace {

std::string member(const std::string &bytes)
{
    std::string out;
    byteorder::appendLe32(out, static_cast<std::uint32_t>(bytes.size()));
    return out + bytes;
}

std::string magazine(const std::string &head, int pages, bool music)
{
    std::string out;
    byteorder::appendLe32(out, static_cast<std::uint32_t>(head.size()));
    out += head;
    byteorder::appendLe32(out, 9);
    byteorder::appendLe32(out, static_cast<std::uint32_t>(pages));
    byteorder::appendLe32(out, music ? 1 : 0);
    out += "#!/bin/sh";
    for (int page = 1; page <= pages; ++page)
        out += member("page" + std::to_string(page));
    for (const char *part : { "scene", "&book_speed=13&", "bg", "cover", "back" })
        out += member(part);
    return out + (music ? "MP3 music" : "filler");
}

bool write(const std::string &path, const std::string &bytes)
{
    if (platform::writeFileAtomically(path, bytes))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    if (!platform::makeFolders(root + "/bundle") || !platform::makeFolders(root + "/icon"))
        return 1;
    const std::string program = testexe::authoringExecutable(0);
    bool written = write(root + "/bundle/two-pages-music", magazine(program, 2, true))
        && write(root + "/bundle/one-page", magazine("ELF", 1, false))
        && write(root + "/bundle/no-pages", magazine("", 0, false));

    testexe::PeShape shape;
    shape.images = { testexe::iconImage(32, 32, 32, 1), testexe::iconImage(16, 16, 32, 2) };
    shape.bitmapTypeFirst = true;
    written = written && write(root + "/icon/pe", testexe::portableExecutable(shape).bytes)
        && write(root + "/icon/elf", program);
    return written ? 0 : 1;
}
