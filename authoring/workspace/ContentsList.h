#pragma once

#include <string>

class Workspace;
struct ProjectState;

// The table-of-contents record file "pagelist.txt" beside the contents editor. The program
// only appends records and deletes the whole file; the editor movie and the player read it.
class ContentsList
{
public:
    // One record: listNumText + "&listlist=" + contentsInfoText + "&".
    static std::string record(const ProjectState &state);

    // Appends the current record to the file, creating it when absent, and remembers its
    // path in contentsListPath. A file that cannot be opened is left alone, silently.
    static void appendRecord(const Workspace &workspace, ProjectState &state);

    // Deletes the file; a missing file is not an error.
    static void remove(const Workspace &workspace);
};
