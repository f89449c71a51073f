/*
 * Converts a bar-separated filter of description and pattern pairs into Qt's ";;"-joined filter
 * text.
 */
#include "authoring/app/FileFilter.h"

#include <vector>

namespace {

std::vector<std::string> splitBars(const std::string &text)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '|') {
            // Every bar ends a part, so "a||" yields "a" and an empty part. Text after the last
            // bar is kept only when it is non-empty.
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

} // namespace

std::string QtFileFilter(const std::string &filter)
{
    const auto parts = splitBars(filter);
    std::string result;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // An empty description, such as the one left by the closing "||", ends the list. A
        // trailing unpaired part is never read.
        if (parts[i].empty())
            break;
        std::string description = parts[i];
        const auto bracket = description.find('(');
        // Everything from the first "(" on is cut, and then trailing spaces: "素材文件(*.jpg,*.swf)"
        // becomes "素材文件".
        if (bracket != std::string::npos)
            description.erase(bracket);
        while (!description.empty() && description.back() == ' ')
            description.pop_back();
        std::string patterns = parts[i + 1];
        for (char &c : patterns) {
            if (c == ';')
                c = ' ';
        }
        if (!result.empty())
            result += ";;";
        result += description + " (" + patterns + ")";
    }
    return result;
}
