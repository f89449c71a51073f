#pragma once

#include "authoring/packaging/tests/ProjectBytes.h"

// Small project files of the older layouts, each with background music, as the layout
// tables give them. Members hold short markers ("P1", "C", "BG", "MAN", "BACK") so a test
// can tell where each one went; the music is the tail "mp3".
namespace sampleprojects {

// Two pages, a movie then a picture; own cover, default back cover.
inline ProjectBytes layout108()
{
    return ProjectBytes()
        .word(-108)
        .word(2)
        .word(1)
        .raw("01")
        .raw("ba")
        .member("P1")
        .member("P2")
        .member("C")
        .member("BG")
        .member("MAN")
        .member("BACK")
        .raw("mp3");
}

// -107 and -106 share one layout of one page; its kind comes from the version: a movie in
// -107, a picture in -106.
inline ProjectBytes onePageLayout(std::int32_t version)
{
    return ProjectBytes()
        .word(version)
        .word(1)
        .word(1)
        .member("P1")
        .member("C")
        .member("BG")
        .member("MAN")
        .member("BACK")
        .raw("mp3");
}

inline ProjectBytes layout107()
{
    return onePageLayout(-107);
}

inline ProjectBytes layout106()
{
    return onePageLayout(-106);
}

// The oldest layout starts with the page count: three pages.
inline ProjectBytes oldestLayout()
{
    return ProjectBytes().word(3).word(1).member("P1").member("P2").member("P3").member("C").member("BACK").raw("mp3");
}

} // namespace sampleprojects
