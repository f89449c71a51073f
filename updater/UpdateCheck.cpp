#include "updater/UpdateCheck.h"

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "updater/HandOverClient.h"
#include "updater/InstallerSignature.h"
#include "updater/UpdateDialogs.h"
#include "updater/UpdateLog.h"
#include "updater/UpdateRecord.h"
#include "updater/UpdaterTexts.h"

#include <QFile>

#include <chrono>
#include <thread>

UpdateCheck::UpdateCheck(UpdateSettings settings, UpdateLog &log, UpdateDialogs &dialogs)
    : m_settings(std::move(settings))
    , m_log(log)
    , m_dialogs(dialogs)
{ }

UpdateCheck::Outcome UpdateCheck::run()
{
    const double installed = readInstalledVersion();
    const PublishedUpdate published = readPublishedUpdate(fetchRecord());
    if (published.version <= installed) {
        m_log.write(updatertexts::UpToDate);
        return Outcome::UpToDate;
    }
    if (!download(published.downloadUrl)) {
        m_log.write(updatertexts::DownloadFailed);
        return Outcome::DownloadFailed;
    }
    m_log.write(updatertexts::DownloadSucceeded);
    m_log.write(updatertexts::DownloadSucceeded);
    if (!verify(published.downloadUrl))
        return Outcome::NotVerified;
    if (!m_dialogs.askToUpgrade())
        return Outcome::Declined;
    HandOverClient::handOver(HandOverClient::socketPath());
    startInstaller();
    m_log.write(updatertexts::InstallerStarted);
    return Outcome::InstallerStarted;
}

double UpdateCheck::readInstalledVersion()
{
    QFile record(QString::fromStdString(m_settings.localRecordPath));
    if (!record.open(QIODevice::ReadOnly)) {
        m_dialogs.showLocalRecordOpenFailed();
        return 0;
    }
    return installedVersion(record.read(kMaxLocalRecordBytes).toStdString());
}

std::string UpdateCheck::fetchRecord()
{
    // Every attempt starts from nothing, so a broken attempt never prefixes the next one.
    for (int retries = 0;; ++retries) {
        const HttpClient::Fetched fetched = m_http.fetch(m_settings.recordUrl, kMaxRecordBytes);
        if (fetched.ok)
            return fetchedText(fetched.body);
        m_log.write(fetched.error);
        if (retries == kMaxRetries)
            return {};
        m_log.write(updatertexts::NetworkFault);
        std::this_thread::sleep_for(std::chrono::milliseconds(m_settings.retryDelayMs));
    }
}

bool UpdateCheck::download(const std::string &url)
{
    if (url.empty())
        return false;
    return m_http.download(url, m_settings.downloadTarget, m_settings.maxDownloadBytes).ok;
}

bool UpdateCheck::verify(const std::string &url)
{
    if (m_settings.publisherKeyPath.empty())
        return false;
    const HttpClient::Fetched signature
        = m_http.fetch(url + kSignatureSuffix, kMaxSignatureBytes, HttpClient::ErrorStatus::Fails);
    if (!signature.ok)
        return false;
    return InstallerSignature::verifyFile(m_settings.publisherKeyPath, m_settings.downloadTarget, signature.body)
        == InstallerSignature::Check::Verified;
}

void UpdateCheck::startInstaller()
{
    platform::makeExecutable(m_settings.downloadTarget);
    platform::startDetached(m_settings.downloadTarget, {});
}
