#pragma once

#include <optional>
#include <string>

namespace platform {

// Full path of the running executable, or nothing when it cannot be examined
// (for example when the file was removed or renamed while running).
std::optional<std::string> executablePath();

// The folder holding the running executable, without a trailing separator.
std::optional<std::string> executableFolder();

} // namespace platform
