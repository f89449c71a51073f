/*
 * Each message goes to standard error first. With a display and a known executable folder, the
 * helper is also started detached, with the icon name, caption and text as three arguments.
 */
#include "tool/DesktopNotifier.h"

#include "platform/ExecutablePath.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <cstdio>
#include <cstdlib>

namespace tool {

namespace {

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    // An unset variable and an empty one both count as absent.
    return value && *value;
}

} // namespace

void DesktopNotifier::show(Icon icon, const std::string &caption, const std::string &text)
{
    std::fprintf(stderr, "tool: %s: %s\n", caption.c_str(), text.c_str());
    if (!displayPresent())
        return;
    const auto folder = platform::executableFolder();
    if (!folder)
        return;
    const char *iconName = icon == Icon::Information ? "information" : "none";
    platform::startDetached(platform::joinPath(*folder, kHelperName), { iconName, caption, text });
}

bool DesktopNotifier::displayPresent()
{
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace tool
