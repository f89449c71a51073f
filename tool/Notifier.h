#pragma once

#include <string>

namespace tool {

// Where the tool's few messages go; the program shows them, tests record them.
class Notifier
{
public:
    enum class Icon { None, Information };

    virtual ~Notifier() = default;
    virtual void show(Icon icon, const std::string &caption, const std::string &text) = 0;
};

} // namespace tool
