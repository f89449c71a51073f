#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Starts the program with the given arguments (no shell) and waits for it without a
// time limit. Returns its exit status, or nothing when it could not be started or did
// not end normally (killed by a signal).
std::optional<int> runAndWait(const std::string &program, const std::vector<std::string> &arguments);

// Starts the program in its own session and returns at once, leaving no child behind to
// reap. False when the program is missing or not executable.
bool startDetached(const std::string &program, const std::vector<std::string> &arguments);

} // namespace platform
