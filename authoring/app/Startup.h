#pragma once

#include "authoring/app/MarkerRecord.h"

#include <cstdint>
#include <optional>
#include <string>

// Shown when the running executable cannot be examined; quib then ends with status 0.
inline constexpr const char *UnreadablePathMessage =
    "Could not open the magazine you specified. Please rename all file names and containing folder into "
    "English, and try to open it from Windows Explorer. Sorry for the inconvenience.";

enum class StartMode { Editor, Magazine, PathUnreadable };

struct StartupPlan {
    StartMode mode = StartMode::PathUnreadable;
    std::string modulePath;
    std::uint32_t authoringLength = 0; // where the magazine begins, in magazine mode
};

// Decides what this run of quib is from its executable's path (nothing when it could not
// be read), the file's length there, and its marker record.
StartupPlan PlanStartup(const std::optional<std::string> &modulePath, const std::optional<std::int64_t> &fileLength,
                        const MarkerRecord &record);

// The plan for the running process.
StartupPlan PlanOwnStartup();

// Starts the updater of the program folder in the background; a missing updater changes nothing.
void StartUpdater(const std::string &programFolder);
