#pragma once

#include "updater/HttpClient.h"
#include "updater/UpdateSettings.h"

#include <string>

class UpdateDialogs;
class UpdateLog;

// One run of the updater after the single-instance check: read the installed version,
// fetch the published record (with retries), and when it is newer download the installer,
// verify its signature, ask, hand over to a running editor and start the installer.
class UpdateCheck
{
public:
    static constexpr int kMaxRetries = 12;
    static constexpr std::size_t kMaxRecordBytes = 64 * 1024;
    static constexpr std::size_t kMaxLocalRecordBytes = 64 * 1024;
    // A signature answer longer than this is no signature of ours.
    static constexpr std::size_t kMaxSignatureBytes = 1024;
    static constexpr const char *kSignatureSuffix = ".sig";

    enum class Outcome { UpToDate, DownloadFailed, NotVerified, Declined, InstallerStarted };

    UpdateCheck(UpdateSettings settings, UpdateLog &log, UpdateDialogs &dialogs);

    Outcome run();

    // The installed version; 0 after the notice when the record cannot be opened.
    double readInstalledVersion();
    // The fetched text of the published record; empty when every attempt failed.
    std::string fetchRecord();

private:
    bool download(const std::string &url);
    bool verify(const std::string &url);
    void startInstaller();

    UpdateSettings m_settings;
    UpdateLog &m_log;
    UpdateDialogs &m_dialogs;
    HttpClient m_http;
};
