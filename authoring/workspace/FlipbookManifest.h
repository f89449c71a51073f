#pragma once

#include <string>

class PageList;
struct ProjectState;

// The key=value text "flash.txt" that the page-turning player reads from its own folder:
// page speed, number of player pages, the file of every page and, while the magazine has
// a table of contents, its text. Plain bytes, no line end, no terminator.
class FlipbookManifest
{
public:
    // The manifest of the whole-magazine preview: inner pages named "%d.jpg" or "%d.swf"
    // by kind; an empty magazine shows the placeholder page "1.jpg" between the covers.
    static std::string previewText(const PageList &pages, const ProjectState &state);

    // The manifest bound into a built magazine and stored in project files: every inner
    // page is named "%d.swf", whatever its kind.
    static std::string buildText(const PageList &pages, const ProjectState &state);

    // Replaces the file at path by one holding exactly the text. The old file is removed
    // first, so a manifest that cannot be written leaves none behind; nothing is reported.
    static void writeFile(const std::string &path, const std::string &text);
};
