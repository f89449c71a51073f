#pragma once

#include <cstdint>
#include <string>

// Plays the magazine appended to the running executable at offset authoringLength and
// returns when the reader closes it. Returns the process exit code.
int PlayBoundMagazine(const std::string &modulePath, std::uint32_t authoringLength);
