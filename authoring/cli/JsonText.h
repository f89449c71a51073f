#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One JSON object written field by field on one line, in the order the fields are added:
// {"name": value, "other": value}.
class JsonText
{
public:
    // A JSON string. Valid UTF-8 passes through; control characters and bytes that are no
    // UTF-8 (texts stored in the old code page) are written as \u escapes of the byte.
    static std::string quoted(std::string_view text);

    JsonText &field(std::string_view name, std::string_view text);
    JsonText &field(std::string_view name, std::int64_t number);
    // A value already in JSON form (an array or an object).
    JsonText &rawField(std::string_view name, std::string_view json);

    std::string text() const { return "{" + m_fields + "}"; }

private:
    void name(std::string_view name);

    std::string m_fields;
};
