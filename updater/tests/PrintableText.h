#pragma once

#include <ostream>
#include <string>
#include <string_view>

// Text with line ends, tabs and other control bytes spelt out, for test names and messages.
inline std::string printableText(std::string_view text)
{
    std::string shown = "\"";
    for (const char c : text) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20)
            shown += "\\x" + std::to_string(static_cast<unsigned char>(c));
        else
            shown += c;
    }
    return shown + "\"";
}
