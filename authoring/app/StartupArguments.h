#pragma once

#include <string>
#include <vector>

// The project file named on quib's command line.
struct ProjectArgument {
    int openAtStart = 0;
    std::string openProjectPath; // may be empty; an empty path is never opened

    bool shouldOpen() const { return openAtStart == 1 && !openProjectPath.empty(); }
};

// arguments: the command-line arguments after the program name. The first one, trimmed of
// spaces, is the project path, unless it ends in "exe" (compared exactly).
ProjectArgument ParseProjectArgument(const std::vector<std::string> &arguments);
