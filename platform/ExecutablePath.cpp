#include "platform/ExecutablePath.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <climits>
#include <unistd.h>

namespace platform {

std::optional<std::string> executablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::nullopt;
    std::string path(buffer, static_cast<std::size_t>(length));
    // A running file that was deleted or replaced reads back with this suffix.
    if (!fileLength(path))
        return std::nullopt;
    return path;
}

std::optional<std::string> executableFolder()
{
    const auto path = executablePath();
    if (!path)
        return std::nullopt;
    return parentFolder(*path);
}

} // namespace platform
