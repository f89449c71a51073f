/*
 * Builds one-line JSON objects. quoted escapes text byte by byte. name writes a quoted field name,
 * preceded by a separator once fields exist. The field methods then append the value, so the
 * output keeps the order of the calls.
 */
#include "authoring/cli/JsonText.h"

#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence at the start of text, 0 when there is none.
std::size_t utf8Sequence(std::string_view text)
{
    // Callers pass non-empty text. The lead byte sets the length and the smallest code point that
    // length may carry, which rejects overlong forms: C3 A9 gives (0xC3 & 0x1F) << 6 | 0x29 =
    // 0xE9, which is at least 0x80, so 2; E0 80 80 gives 0, below 0x800, so 0.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    // Keeps the payload bits of the lead byte. For length 2 the mask is 0xFF >> 3 = 0x1F.
    unsigned code = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= smallest && code <= 0x10FFFF && !surrogate ? length : 0;
}

std::string escapedByte(unsigned char byte)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", byte);
    return escape;
}

} // namespace

std::string JsonText::quoted(std::string_view text)
{
    std::string out = "\"";
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        std::size_t taken = 1;
        // Quote and backslash are escaped, and other printable ASCII is copied. A byte that starts
        // no valid UTF-8 sequence is escaped on its own, and the scan resumes at the next byte.
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20 || byte == 0x7F) {
            out += escapedByte(byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if (const std::size_t sequence = utf8Sequence(text); sequence > 0) {
            out.append(text.substr(0, sequence));
            taken = sequence;
        } else {
            out += escapedByte(byte);
        }
        text.remove_prefix(taken);
    }
    return out + "\"";
}

void JsonText::name(std::string_view name)
{
    if (!m_fields.empty())
        m_fields += ", ";
    m_fields += quoted(name) + ": ";
}

JsonText &JsonText::field(std::string_view fieldName, std::string_view text)
{
    name(fieldName);
    m_fields += quoted(text);
    return *this;
}

JsonText &JsonText::field(std::string_view fieldName, std::int64_t number)
{
    name(fieldName);
    m_fields += std::to_string(number);
    return *this;
}

JsonText &JsonText::rawField(std::string_view fieldName, std::string_view json)
{
    name(fieldName);
    m_fields += json;
    return *this;
}
