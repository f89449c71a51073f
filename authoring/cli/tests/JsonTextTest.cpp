#include "authoring/cli/JsonText.h"

#include <gtest/gtest.h>

TEST(JsonText, QuotesTextSoEveryResultIsValidJson)
{
    const struct {
        std::string text;
        const char *json;
    } cases[] = {
        { "plain", "\"plain\"" },
        { "a \"b\" \\ c", "\"a \\\"b\\\" \\\\ c\"" },
        { "line\nend\t\x01", "\"line\\u000aend\\u0009\\u0001\"" },
        { "目录,第一页", "\"目录,第一页\"" },
        { "\xC4\xBF\xBC", "\"Ŀ\\u00bc\"" }, // code-page bytes that happen to be UTF-8, then a stray byte
        { "\xB5\xDA\xD2\xBB", "\"\\u00b5\\u00da\xD2\xBB\"" }, // the second pair happens to be UTF-8
        { "\xE4\xB8", "\"\\u00e4\\u00b8\"" }, // cut sequence
        { "\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\"" }, // surrogate
        { "\xC0\xAF", "\"\\u00c0\\u00af\"" }, // overlong
        { std::string("a\0b", 3), "\"a\\u0000b\"" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(JsonText::quoted(c.text), c.json) << c.json;
}

TEST(JsonText, WritesFieldsInOrderOnOneLine)
{
    const std::string json
        = JsonText().field("type", "project").field("version", -112).rawField("members", "[]").text();
    EXPECT_EQ(json, "{\"type\": \"project\", \"version\": -112, \"members\": []}");
}
