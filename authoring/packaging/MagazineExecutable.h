#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

class PendingFile;

// The built magazine: the authoring executable's own bytes with its marker record changed to
// (0, L0), where L0 is its length, then P (the player's length), N (the page count) and the
// music flag as 32-bit little-endian words, the player's bytes, and the members. Each member
// is a length word and that many bytes, except the tail, which runs to the end of the file.
class MagazineExecutable
{
public:
    static constexpr std::size_t HeaderBytes = 12;
    static constexpr std::size_t WordBytes = 4;
    // A member's length must fit its length word, read back as a signed number.
    static constexpr std::int64_t LargestMember = std::numeric_limits<std::int32_t>::max();
    // The authoring executable is read whole; L0 must fit the record's word too.
    static constexpr std::int64_t LargestAuthoringExecutable = std::int64_t(1) << 30;
    static constexpr unsigned OutputPermissions = 0777; // less the umask: a program

    // What the magazine is made of, in file order.
    struct Sources {
        std::string authoringExecutable;
        std::string player;
        std::vector<std::string> pages;
        std::string playerMovie;
        std::string manifest;
        std::string background;
        std::string cover;
        std::string backCover;
        std::string tail; // the music, or the filler when there is none
        std::uint32_t pageCount = 0;
        std::uint32_t musicFlag = 0;
        // The word that marks the record in the authoring executable. The caller knows how
        // it is kept out of the executable's other bytes.
        std::uint32_t markerWord = 0;
    };

    enum class Failure {
        None,
        AuthoringUnreadable, // missing, empty, too long or unreadable
        NoMarker, // no marker record: for example an already built magazine
        PlayerUnusable, // missing, empty or unreadable
        OutputNotCreatable,
        MemberUnusable, // a member file missing, empty, too long or unreadable
        WriteFailed,
    };

    // Called after each part written with the number done and the number of parts.
    using Progress = std::function<void(int done, int total)>;

    // Finds the first marker word at an offset that is a multiple of 4 and has a whole word
    // after it, writes 0 there and the buffer's length into the next word. False when there
    // is none.
    static bool patchMarkerRecord(std::string &executable, std::uint32_t markerWord);

    // Writes the magazine into output, created beside outputPath; output stays pending
    // (neither committed nor discarded) so the caller can still change it.
    static Failure write(const Sources &sources, const std::string &outputPath, PendingFile &output,
                         const Progress &progress = {});
};
