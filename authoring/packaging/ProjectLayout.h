#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ByteSource;

// What a member of a project file holds, and so where it is unpacked.
enum class MemberRole { Page, Cover, Background, Manifest, ContentsList, BackCover, Tail };

// One member: its bytes lie at [offset, offset + length) of the file, after its length
// word (the tail has none).
struct ProjectMember {
    MemberRole role = MemberRole::Page;
    int page = 0; // 1..N for pages
    std::int64_t offset = 0;
    std::int64_t length = 0;
};

// The five layouts a project file may have, told apart by its first word.
enum class ProjectLayoutKind { Current, WithKinds, Movies, Pictures, Oldest };

// The header of a project file and where each of its members lies, every length checked
// against the file before anything is unpacked.
struct ProjectLayout {
    ProjectLayoutKind kind = ProjectLayoutKind::Current;
    int pageCount = 0;
    int musicFlag = 0;
    int contentsFlag = 0; // only the current layout carries it
    std::string pageKinds; // as recorded in the page list, one per page
    bool hasContentsStrings = false;
    std::string contentsText;
    std::string listNumText;
    std::string contentsInfoText;
    bool hasCoverFlags = false;
    char coverFlag = '1';
    char backCoverFlag = '1';
    std::vector<ProjectMember> members;

    // True when page i (1..N) is stored under a ".swf" name; the oldest layout records
    // its pages as movies but stores them as pictures.
    bool pageIsMovieFile(int position) const;

    struct Reading;
    // Reads the header and walks the members. A file outside the format gives no layout;
    // message is then the short text the program shows for some of the failures.
    static Reading read(const ByteSource &source);
};

struct ProjectLayout::Reading {
    std::optional<ProjectLayout> layout;
    std::string message;
};
