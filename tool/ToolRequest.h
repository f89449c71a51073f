#pragma once

#include <string>
#include <string_view>

namespace tool {

// What one run of the tool is asked to do: the single command-line argument "path/mode".
struct ToolRequest {
    std::string path;
    // The one character after the cut, or empty.
    std::string mode;

    // Cuts at the last "/" (paths here contain "/"): the path is everything before it, unchanged,
    // and the mode the one character after it; the rest is ignored. Without any "/", the path is
    // empty and the mode is the first character.
    static ToolRequest parse(std::string_view argument);
};

} // namespace tool
