#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The updater's log: one line per entry, "%2d-%2d %2d:%2d  " from the local month, day,
// hour and minute, then the text and "\r\n", appended to the file (created when missing).
// A log that cannot be opened is skipped silently: logging never stops the check.
class UpdateLog
{
public:
    explicit UpdateLog(std::string path);

    void write(std::string_view text) const;
    const std::string &path() const { return m_path; }

    // The entry as it is written, user names and passwords in addresses removed.
    static std::string formatEntry(const std::tm &localTime, std::string_view text);

    // "scheme://user:password@host/..." becomes "scheme://host/...", wherever it appears.
    static std::string withoutUserInfo(std::string_view text);

private:
    std::string m_path;
};
