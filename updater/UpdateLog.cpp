#include "updater/UpdateLog.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool isSchemeCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-'
        || c == '.';
}

// Where the authority that follows "://" at 'at' ends.
std::size_t authorityEnd(std::string_view text, std::size_t at)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c == '/' || c == '?' || c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"'
            || c == '\'')
            break;
        ++at;
    }
    return at;
}

void appendAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        done += static_cast<std::size_t>(wrote);
    }
}

} // namespace

UpdateLog::UpdateLog(std::string path)
    : m_path(std::move(path))
{ }

std::string UpdateLog::withoutUserInfo(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t marker = text.find("://"); marker != std::string_view::npos;
         marker = text.find("://", marker + 3)) {
        if (marker == 0 || !isSchemeCharacter(text[marker - 1]))
            continue;
        const std::size_t hostAt = marker + 3;
        const std::size_t end = authorityEnd(text, hostAt);
        const std::size_t at = text.substr(hostAt, end - hostAt).rfind('@');
        if (at == std::string_view::npos)
            continue;
        clean.append(text.substr(copied, hostAt - copied));
        copied = hostAt + at + 1;
    }
    clean.append(text.substr(copied));
    return clean;
}

std::string UpdateLog::formatEntry(const std::tm &localTime, std::string_view text)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%2d-%2d %2d:%2d  ", localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour,
                  localTime.tm_min);
    std::string entry(stamp);
    entry += withoutUserInfo(text);
    entry += "\r\n";
    return entry;
}

void UpdateLog::write(std::string_view text) const
{
    if (m_path.empty())
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (!::localtime_r(&now, &local))
        return;
    const std::string entry = formatEntry(local, text);
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    appendAll(fd, entry);
    ::close(fd);
}
