/*
 * Path string helpers that accept both separators. normalizePath rewrites character by character.
 * parentFolder and fileName split the raw input at the last separator of either kind. joinPath
 * glues two parts with "/" and normalises the result, so a doubled separator at the join folds
 * into one.
 */
#include "platform/Paths.h"

namespace platform {

std::string normalizePath(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\')
            c = '/';
        // A separator that follows another is dropped, so "a\\\\b//c" becomes "a/b/c" and "//x"
        // becomes "/x".
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    return out;
}

namespace {

std::string_view::size_type lastSeparator(std::string_view path)
{
    return path.find_last_of("/\\");
}

} // namespace

std::string parentFolder(std::string_view path)
{
    const auto cut = lastSeparator(path);
    if (cut == std::string_view::npos)
        return {};
    // For "/a/b" the cut is at index 2, giving "/a". For "/x" the cut is at 0, giving an empty
    // string, which the return turns into "/".
    std::string folder = normalizePath(path.substr(0, cut));
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder.empty() ? std::string("/") : folder;
}

std::string fileName(std::string_view path)
{
    const auto cut = lastSeparator(path);
    // A path ending in a separator, such as "a/b/", gives an empty name.
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string joined(folder);
    // The extra "/" is folded by normalizePath, so ("a/", "b") gives "a/b".
    joined.push_back('/');
    joined.append(name);
    return normalizePath(joined);
}

} // namespace platform
