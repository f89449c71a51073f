#include "UpdateFixture.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "updater/UpdateLog.h"

#include <QThread>

#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr int kMarkerPolls = 400;
constexpr int kMarkerPollMs = 50;
constexpr std::size_t kTimeStampCharacters = 13; // "%2d-%2d %2d:%2d  "

} // namespace

void UpdateFixture::SetUp()
{
    m_temp = platform::PrivateTempFolder::create("quib-updater-test-", platform::PrivateTempFolder::Use::RunsPrograms);
    ASSERT_TRUE(m_temp);
    ASSERT_TRUE(m_keys.valid());
    m_programFolder = platform::joinPath(m_temp->path(), "program folder");
    m_runtimeFolder = platform::joinPath(m_temp->path(), "runtime");
    m_marker = platform::joinPath(m_temp->path(), "installer-ran");
    ASSERT_TRUE(platform::makeFolders(programPath("update")));
    ASSERT_TRUE(platform::makeFolders(m_runtimeFolder));
    ASSERT_EQ(::chmod(m_runtimeFolder.c_str(), 0700), 0);
    ::setenv("XDG_RUNTIME_DIR", m_runtimeFolder.c_str(), 1);
    ASSERT_TRUE(platform::writeFileAtomically(programPath("quibupdate.inf"), "1.01\r\nquib\r\n"));
    ASSERT_TRUE(platform::writeFileAtomically(programPath("publisher.pem"), m_keys.publicKeyPem()));

    m_server = TestHttpServer::start(platform::joinPath(m_temp->path(), "server"));
    ASSERT_TRUE(m_server);

    m_settings.programFolder = m_programFolder;
    m_settings.localRecordPath = programPath("quibupdate.inf");
    m_settings.downloadTarget = programPath("update/quibnew.exe");
    m_settings.recordUrl = m_server->url("quibupdate.inf");
    m_settings.publisherKeyPath = programPath("publisher.pem");
    m_settings.retryDelayMs = 1;
    m_settings.maxDownloadBytes = 1 << 20;
    m_settings.logPath = programPath("update/updatelog.txt");
}

std::string UpdateFixture::programPath(const std::string &name) const
{
    return platform::joinPath(m_programFolder, name);
}

std::string UpdateFixture::installerScript(const std::string &body) const
{
    return "#!/bin/sh\n" + body + "echo ran > '" + m_marker + "'\n";
}

void UpdateFixture::publishInstaller(const std::string &version, const std::string &installerScript)
{
    ASSERT_TRUE(m_server->put("new/setup.run", installerScript));
    ASSERT_TRUE(m_server->put("new/setup.run.sig", m_keys.sign(installerScript)));
    ASSERT_TRUE(m_server->put("quibupdate.inf", version + m_server->url("new/setup.run") + "\r\n"));
}

UpdateCheck::Outcome UpdateFixture::runCheck()
{
    UpdateLog log(m_settings.logPath);
    return UpdateCheck(m_settings, log, m_dialogs).run();
}

std::vector<std::string> UpdateFixture::logTexts() const
{
    std::vector<std::string> texts;
    const std::string log = platform::readSmallFile(m_settings.logPath, 1 << 20).value_or("");
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = log.find("\r\n", at);
        if (end == std::string::npos) {
            texts.push_back("unterminated: " + log.substr(at));
            break;
        }
        const std::string entry = log.substr(at, end - at);
        texts.push_back(entry.size() >= kTimeStampCharacters ? entry.substr(kTimeStampCharacters) : entry);
        at = end + 2;
    }
    return texts;
}

std::optional<std::string> UpdateFixture::waitForMarker() const
{
    for (int i = 0; i < kMarkerPolls; ++i) {
        if (auto marker = platform::readSmallFile(m_marker, 1024); marker && !marker->empty())
            return marker;
        QThread::msleep(kMarkerPollMs);
    }
    return std::nullopt;
}
