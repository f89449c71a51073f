#pragma once

#include "authoring/workspace/PageList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ByteSource;

// Where the parts of a built magazine lie: everything after the authoring executable's L0
// bytes, read back and checked against the file before anything is unpacked.
struct BoundBundle {
    static constexpr std::uint32_t MaxPages = PageList::MaxPages;

    // One run of bytes of the file: [offset, offset + length).
    struct Part {
        std::int64_t offset = 0;
        std::int64_t length = 0;
    };

    // Why a file is no usable magazine, and which member was being read (-1: the header).
    enum class Problem {
        None,
        HeaderUnreadable,
        TooManyPages,
        PlayerUnusable, // empty or past the end of the file
        LengthUnreadable,
        MemberEmpty,
        MemberPastEnd,
        TailEmpty,
    };

    struct Reading;

    std::uint32_t authoringLength = 0; // L0
    std::uint32_t playerLength = 0; // P
    std::uint32_t pageCount = 0; // N
    std::uint32_t musicFlag = 0;
    Part player;
    // The N pages, then the player movie, manifest, background, cover, back cover and tail.
    std::vector<Part> members;

    int memberCount() const { return static_cast<int>(members.size()); }
    int coverIndex() const { return static_cast<int>(pageCount) + 3; }
    int tailIndex() const { return static_cast<int>(pageCount) + 5; }

    // "page 3", "player movie", "manifest", "background", "cover", "back cover", "tail".
    std::string memberName(int index) const;
    // Where magazine mode puts the member, relative to its "temp" folder ("pic/3.swf").
    std::string unpackedName(int index) const;

    static Reading read(const ByteSource &source, std::uint32_t authoringLength);

    // L0 of a magazine file read from outside: the length of the executable it begins with,
    // confirmed by the built record (0, L0) in it. Nothing for any other file.
    static std::optional<std::uint32_t> locate(const ByteSource &source);
};

struct BoundBundle::Reading {
    std::optional<BoundBundle> bundle;
    Problem problem = Problem::None;
    int member = -1;
    std::uint32_t pageCount = 0; // as the header gives it, once read

    // True when the problem lies in the cover's length word.
    bool coverLengthUnreadable() const
    {
        return problem == Problem::LengthUnreadable && member == static_cast<int>(pageCount) + 3;
    }
};
