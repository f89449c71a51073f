/*
 * Reads the project path from the first command-line argument.
 */
#include "authoring/app/StartupArguments.h"

namespace {

std::string trimSpaces(const std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // Only spaces are trimmed; an all-space argument becomes empty.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool endsWith(const std::string &text, const std::string &suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

ProjectArgument ParseProjectArgument(const std::vector<std::string> &arguments)
{
    if (arguments.empty())
        return {};
    const std::string argument = trimSpaces(arguments.front());
    // A first argument such as "quib.exe" yields the default: nothing is opened.
    if (endsWith(argument, "exe"))
        return {};
    return {1, argument};
}
