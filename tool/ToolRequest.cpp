/*
 * Example: "/books/a.png/1x" gives path "/books/a.png" and mode "1"; a trailing "/" leaves the
 * mode empty.
 */
#include "tool/ToolRequest.h"

namespace tool {

ToolRequest ToolRequest::parse(std::string_view argument)
{
    ToolRequest request;
    // rfind, so every earlier slash stays in the path.
    const auto cut = argument.rfind('/');
    if (cut == std::string_view::npos) {
        request.mode = std::string(argument.substr(0, 1));
        return request;
    }
    request.path = std::string(argument.substr(0, cut));
    request.mode = std::string(argument.substr(cut + 1, 1));
    return request;
}

} // namespace tool
