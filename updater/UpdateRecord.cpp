#include "updater/UpdateRecord.h"

#include <charconv>

namespace {

constexpr std::size_t kVersionCharacters = 4;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isTrailingSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

double leadingDecimal(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    std::size_t digitsAt = at;
    if (digitsAt < text.size() && (text[digitsAt] == '-' || text[digitsAt] == '+'))
        ++digitsAt;
    const bool startsNumber = digitsAt < text.size()
        && (isDigit(text[digitsAt])
            || (text[digitsAt] == '.' && digitsAt + 1 < text.size() && isDigit(text[digitsAt + 1])));
    if (!startsNumber)
        return 0;
    // from_chars takes no '+'; the sign is applied here instead.
    const bool negative = text[at] == '-';
    double value = 0;
    const char *begin = text.data() + digitsAt;
    const auto result = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

double installedVersion(std::string_view localRecord)
{
    return leadingDecimal(localRecord.substr(0, localRecord.find('\n')));
}

std::string fetchedText(std::string_view body)
{
    std::string text;
    text.reserve(body.size() + body.size() / 8 + 2);
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        std::string_view line = body.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        text.append(line);
        text.append("\r\n");
        if (end == std::string_view::npos)
            break;
        body.remove_prefix(end + 1);
    }
    return text;
}

PublishedUpdate readPublishedUpdate(std::string_view fetched)
{
    PublishedUpdate update;
    update.version = leadingDecimal(fetched.substr(0, kVersionCharacters));
    if (fetched.size() <= kVersionCharacters)
        return update;
    std::string_view url = fetched.substr(kVersionCharacters);
    while (!url.empty() && isTrailingSpace(url.back()))
        url.remove_suffix(1);
    update.downloadUrl = std::string(url);
    return update;
}
