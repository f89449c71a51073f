#pragma once

#include "tool/Notifier.h"

namespace tool {

// Prints every message to standard error and, only when a display is present (DISPLAY or
// WAYLAND_DISPLAY set), starts the small "tool-message" program beside the tool to show it in a
// box. The tool does not wait for the box: the conversion run ends at once.
class DesktopNotifier : public Notifier
{
public:
    static constexpr const char *kHelperName = "tool-message";

    void show(Icon icon, const std::string &caption, const std::string &text) override;

    static bool displayPresent();
};

} // namespace tool
