/*
 * Turns the executable's path, file length and marker record into a StartupPlan, and starts the
 * updater in the background.
 */
#include "authoring/app/Startup.h"

#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/Workspace.h"
#include "platform/ExecutablePath.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

StartupPlan PlanStartup(const std::optional<std::string> &modulePath, const std::optional<std::int64_t> &fileLength,
                        const MarkerRecord &record)
{
    // Either value missing gives the default plan, PathUnreadable.
    if (!modulePath || !fileLength)
        return {};
    // Example: record (0, 1000) on a 5000-byte file gives Magazine mode starting at byte 1000; any
    // other record gives Editor mode.
    if (record.marksBuiltMagazine(*fileLength))
        return {StartMode::Magazine, *modulePath, record.authoringLength};
    return {StartMode::Editor, *modulePath, 0};
}

StartupPlan PlanOwnStartup()
{
    const auto modulePath = platform::executablePath();
    const auto length = modulePath ? platform::fileLength(*modulePath) : std::nullopt;
    return PlanStartup(modulePath, length, MarkerRecord::own());
}

void StartUpdater(const std::string &programFolder)
{
    platform::startDetached(Workspace(programFolder).path(names::Updater), {});
}
