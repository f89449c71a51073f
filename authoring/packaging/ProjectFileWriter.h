#pragma once

#include "authoring/packaging/ProjectLayout.h"

#include <functional>
#include <string>
#include <vector>

// Everything a project file is written from: the header fields and the files of its
// members, in file order. The last member is the tail, written without its length.
struct ProjectContent {
    struct Source {
        MemberRole role = MemberRole::Page;
        std::string path;
    };

    int musicFlag = 0;
    int contentsFlag = 0;
    std::string pageKinds;
    std::string contentsText;
    std::string listNumText;
    std::string contentsInfoText;
    char coverFlag = '0';
    char backCoverFlag = '0';
    std::vector<Source> members;
};

// Writes the current project layout. The file is written beside the target and renamed
// over it only when complete, so a failed write leaves whatever was there untouched.
class ProjectFileWriter
{
public:
    // The outcome; on some failures a short text to show in a message box with the caption.
    struct Writing {
        bool written = false;
        std::string caption;
        std::string message;
    };

    // Called after each member with the number written so far and the number of members.
    using Progress = std::function<void(int done, int total)>;

    // The bytes before the first member.
    static std::string headerBytes(const ProjectContent &content);

    // Fails, writing nothing, when the content could not be read back: more than 40 pages,
    // an unknown page kind, or a contents string outside 1 to 4999 bytes. Fails too when a
    // member file is missing, empty, unreadable or longer than its length word can say.
    static Writing write(const ProjectContent &content, const std::string &path, const Progress &progress = {});
};
