#pragma once

#include <cstdint>
#include <string>

// Where the updater finds and puts things, and the settings it runs with (group "update"
// of platform::Settings).
struct UpdateSettings {
    static constexpr std::int64_t kDefaultRetryDelayMs = 300000;
    static constexpr std::int64_t kDefaultMaxDownloadBytes = std::int64_t(1) << 30;

    std::string programFolder;
    std::string localRecordPath; // <program folder>/quibupdate.inf
    std::string downloadTarget; // <program folder>/update/quibnew.exe
    std::string recordUrl; // update/url
    std::string publisherKeyPath; // update/publisherKey, relative to the program folder; empty: none
    std::int64_t retryDelayMs = kDefaultRetryDelayMs; // update/retryDelayMs
    std::int64_t maxDownloadBytes = kDefaultMaxDownloadBytes; // update/maxBytes
    std::string logPath; // update/log; default <program folder>/update/updatelog.txt

    // The paths of the program folder with the values the settings give; a negative delay
    // or a size below one byte counts as not set.
    static UpdateSettings load(const std::string &programFolder);
};
