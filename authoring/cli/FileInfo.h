#pragma once

#include <string>

struct BoundBundle;
struct ProjectLayout;

// What quib-cli's "info" prints: one JSON object saying what a project file or a built
// magazine holds, every member with its name, the offset of its bytes (after its length
// word) and their count.
class FileInfo
{
public:
    struct Description {
        bool described = false;
        std::string json; // when described
        std::string error; // otherwise: why not
    };

    static Description describe(const std::string &path);

    static std::string magazineJson(const BoundBundle &bundle);
    static std::string projectJson(const ProjectLayout &layout);
};
