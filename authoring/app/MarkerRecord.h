#pragma once

#include <cstdint>

// Two 32-bit words in the initialised data of quib. In the editor they are (marker word, 0);
// a magazine build finds the marker word in its copy of the file and writes (0, L0), where
// L0 is the editor's own length, at which the magazine begins. The marker word stands
// exactly once in the file, so it is never written as a literal in code.
struct MarkerRecord {
    std::uint32_t word = 0;
    std::uint32_t authoringLength = 0;

    // The record of the running executable, read from memory.
    static MarkerRecord own();

    // The marker word, computed at run time.
    static std::uint32_t markerWord();

    bool isAuthoring() const { return word == markerWord(); }

    // A built copy whose file is longer than the editor it was made from.
    bool marksBuiltMagazine(std::int64_t fileLength) const
    {
        return word == 0 && authoringLength > 0 && fileLength > authoringLength;
    }
};
