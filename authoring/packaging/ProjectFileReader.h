#pragma once

#include "authoring/packaging/ProjectLayout.h"

#include <functional>
#include <optional>
#include <string>

class Workspace;

// Reads a project file of any of its layouts and unpacks its members to their fixed
// Workspace names. The layout is checked whole before the first member is unpacked.
class ProjectFileReader
{
public:
    // No layout when the file could not be read or unpacked; message is then the short
    // text to show for some failures.
    using Reading = ProjectLayout::Reading;

    using Progress = std::function<void(int done, int total)>;

    explicit ProjectFileReader(const Workspace &workspace);

    Reading read(const std::string &path, const Progress &progress = {}) const;

    // Where a member of the layout is unpacked.
    std::string targetOf(const ProjectLayout &layout, const ProjectMember &member) const;
    // Where the page at position (from 1) is unpacked.
    std::string pagePath(const ProjectLayout &layout, int position) const;

private:
    const Workspace &m_workspace;
};
