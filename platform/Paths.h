#pragma once

#include <string>
#include <string_view>

namespace platform {

// Turns every "\" into "/" and folds runs of "/" into one, so that the two separator
// spellings the workspace formats use ("%s\pic" and "%s//pic") name the same file.
std::string normalizePath(std::string_view path);

// Everything before the last separator (either spelling), without a trailing separator.
// "/" for a file in the file-system root; empty when there is no separator.
std::string parentFolder(std::string_view path);

// Everything after the last separator.
std::string fileName(std::string_view path);

// Joins two parts with one "/".
std::string joinPath(std::string_view folder, std::string_view name);

} // namespace platform
