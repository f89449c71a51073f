#include "UpdateFixture.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "updater/UpdaterTexts.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

using Outcome = UpdateCheck::Outcome;
using Texts = std::vector<std::string>;
namespace texts = updatertexts;

bool isExecutable(const std::string &path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0111) != 0;
}

class UpdateCheckTest : public UpdateFixture
{
};

TEST_F(UpdateCheckTest, EqualVersionsAreUpToDate)
{
    publishInstaller("1.01", installerScript());
    EXPECT_EQ(runCheck(), Outcome::UpToDate);
    EXPECT_EQ(logTexts(), Texts { texts::UpToDate });
    EXPECT_EQ(m_server->requestCount("/new/setup.run"), 0);
    EXPECT_EQ(m_dialogs.questionsAsked, 0);
    EXPECT_FALSE(platform::fileExists(m_settings.downloadTarget));
    const auto requests = m_server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/quibupdate.inf");
    EXPECT_EQ(requests[0].userAgent, "quibUpdate");
}

TEST_F(UpdateCheckTest, NewerVersionIsDownloadedVerifiedAskedAndStarted)
{
    const std::string installer = installerScript();
    publishInstaller("1.02", installer);
    EXPECT_EQ(runCheck(), Outcome::InstallerStarted);
    EXPECT_EQ(logTexts(), (Texts { texts::DownloadSucceeded, texts::DownloadSucceeded, texts::InstallerStarted }));
    EXPECT_EQ(m_dialogs.questionsAsked, 1);
    EXPECT_EQ(platform::readSmallFile(m_settings.downloadTarget, 1 << 20), installer);
    EXPECT_TRUE(isExecutable(m_settings.downloadTarget));
    EXPECT_EQ(waitForMarker(), "ran\n");
    EXPECT_EQ(platform::folderEntries(programPath("update")).size(), 2u) << "no temporary file stays behind";
}

TEST_F(UpdateCheckTest, MissingLocalRecordCountsAsVersionZeroAfterTheNotice)
{
    ASSERT_TRUE(platform::deleteFile(m_settings.localRecordPath));
    publishInstaller("1.01", installerScript());
    m_dialogs.answerYes = false;
    EXPECT_EQ(runCheck(), Outcome::Declined);
    EXPECT_EQ(m_dialogs.openFailedShown, 1);
    EXPECT_EQ(m_dialogs.questionsAsked, 1);
}

TEST_F(UpdateCheckTest, AnswerNoLeavesTheInstallerInPlaceAndNotStarted)
{
    const std::string installer = installerScript();
    publishInstaller("1.02", installer);
    m_dialogs.answerYes = false;
    EXPECT_EQ(runCheck(), Outcome::Declined);
    EXPECT_EQ(logTexts(), (Texts { texts::DownloadSucceeded, texts::DownloadSucceeded }));
    EXPECT_EQ(platform::readSmallFile(m_settings.downloadTarget, 1 << 20), installer);
    EXPECT_FALSE(isExecutable(m_settings.downloadTarget));
}

TEST_F(UpdateCheckTest, UnverifiedInstallerIsNeitherOfferedNorMadeExecutable)
{
    const TestKeys stranger;
    const std::string installer = installerScript();
    struct Case {
        const char *name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        { "wrong signature",
          [&] {
              ASSERT_TRUE(m_server->put("new/setup.run.sig", stranger.sign(installer)));
          } },
        { "missing signature",
          [&] {
              ASSERT_TRUE(platform::deleteFile(platform::joinPath(m_temp->path(), "server/site/new/setup.run.sig")));
          } },
        { "no publisher key",
          [&] {
              m_settings.publisherKeyPath.clear();
          } },
        { "missing key file",
          [&] {
              m_settings.publisherKeyPath = programPath("nothing.pem");
          } },
        { "damaged key file",
          [&] {
              ASSERT_TRUE(platform::writeFileAtomically(m_settings.publisherKeyPath, "-----BEGIN PUBLIC KEY-----\n"));
          } },
    };
    const UpdateSettings original = m_settings;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_settings = original;
        ASSERT_TRUE(platform::writeFileAtomically(m_settings.publisherKeyPath, m_keys.publicKeyPem()));
        // An earlier download that was executable must not lend its mode to the new file.
        ASSERT_TRUE(platform::writeFileAtomically(m_settings.downloadTarget, "old installer"));
        ASSERT_TRUE(platform::makeExecutable(m_settings.downloadTarget));
        publishInstaller("1.02", installer);
        c.arrange();

        EXPECT_EQ(runCheck(), Outcome::NotVerified);
        EXPECT_EQ(m_dialogs.questionsAsked, 0);
        EXPECT_EQ(platform::readSmallFile(m_settings.downloadTarget, 1 << 20), installer);
        EXPECT_FALSE(isExecutable(m_settings.downloadTarget));
    }
    EXPECT_FALSE(platform::fileExists(m_marker));
}

TEST_F(UpdateCheckTest, ServerDownTakesThirteenAttemptsThenCountsAsUpToDate)
{
    m_settings.recordUrl = TestHttpServer::closedPortUrl("quibupdate.inf");
    EXPECT_EQ(runCheck(), Outcome::UpToDate);
    const Texts log = logTexts();
    ASSERT_EQ(log.size(), 13u + 12u + 1u);
    for (std::size_t i = 0; i < 25; ++i) {
        if (i % 2 == 1)
            EXPECT_EQ(log[i], texts::NetworkFault) << i;
        else
            EXPECT_NE(log[i].find("onnect"), std::string::npos) << "the library's error text: " << log[i];
    }
    EXPECT_EQ(log.back(), texts::UpToDate);
}

TEST_F(UpdateCheckTest, BrokenAttemptDoesNotPrefixTheNextOne)
{
    publishInstaller("1.01", installerScript());
    m_settings.recordUrl = m_server->url("flaky/quibupdate.inf");
    EXPECT_EQ(runCheck(), Outcome::UpToDate);
    const Texts log = logTexts();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], texts::NetworkFault);
    EXPECT_EQ(log[2], texts::UpToDate);
    EXPECT_EQ(m_server->requestCount("/flaky/quibupdate.inf"), 2);
}

TEST_F(UpdateCheckTest, ThreeCharacterVersionLendsTheAddressItsFirstLetter)
{
    publishInstaller("1.1", installerScript());
    EXPECT_EQ(runCheck(), Outcome::DownloadFailed);
    EXPECT_EQ(logTexts(), Texts { texts::DownloadFailed });
    EXPECT_EQ(m_server->requestCount("/new/setup.run"), 0);
}

TEST_F(UpdateCheckTest, EndlessRecordIsAbandonedAtItsLimit)
{
    m_settings.recordUrl = m_server->url("endless");
    EXPECT_EQ(runCheck(), Outcome::UpToDate);
    const Texts log = logTexts();
    ASSERT_EQ(log.size(), 26u);
    EXPECT_EQ(log[0], "the answer is larger than 65536 bytes");
    EXPECT_EQ(log.back(), texts::UpToDate);
    EXPECT_EQ(m_server->requestCount("/endless"), 13);
}

TEST_F(UpdateCheckTest, OversizedDownloadFailsAndLeavesNothing)
{
    struct Case {
        const char *name;
        std::string record;
    };
    ASSERT_TRUE(m_server->put("big.run", std::string((1 << 20) + 1, 'b')));
    ASSERT_TRUE(m_server->put("fits.run", std::string(1 << 20, 'f')));
    ASSERT_TRUE(m_server->put("fits.run.sig", m_keys.sign(std::string(1 << 20, 'f'))));
    const Case cases[] = {
        { "endless", "1.02" + m_server->url("endless") },
        { "declared too large", "1.02" + m_server->url("big.run") },
        { "missing", "1.02" + m_server->url("nothing.run") },
        { "not HTTP", "1.02file://" + platform::joinPath(m_temp->path(), "server/requests.log") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::deleteFile(m_settings.logPath) || !platform::fileExists(m_settings.logPath));
        ASSERT_TRUE(m_server->put("quibupdate.inf", c.record));
        EXPECT_EQ(runCheck(), Outcome::DownloadFailed);
        EXPECT_EQ(logTexts(), Texts { texts::DownloadFailed });
        EXPECT_EQ(platform::folderEntries(programPath("update")), std::vector<std::string> { "updatelog.txt" });
    }
    ASSERT_TRUE(m_server->put("quibupdate.inf", "1.02" + m_server->url("fits.run")));
    m_dialogs.answerYes = false;
    EXPECT_EQ(runCheck(), Outcome::Declined) << "exactly the limit still downloads";
}

TEST_F(UpdateCheckTest, RedirectsAreFollowedToHttpOnly)
{
    publishInstaller("1.02", installerScript());
    ASSERT_TRUE(platform::writeFileAtomically(platform::joinPath(m_temp->path(), "local.inf"),
                                              "9.99" + m_server->url("new/setup.run")));
    m_dialogs.answerYes = false;

    m_settings.recordUrl = m_server->url("redirect?to=" + m_server->url("quibupdate.inf"));
    EXPECT_EQ(runCheck(), Outcome::Declined);

    ASSERT_TRUE(platform::deleteFile(m_settings.logPath));
    m_settings.recordUrl = m_server->url("redirect?to=file://" + platform::joinPath(m_temp->path(), "local.inf"));
    EXPECT_EQ(runCheck(), Outcome::UpToDate);
    const Texts log = logTexts();
    ASSERT_EQ(log.size(), 26u);
    EXPECT_NE(log[0].find("Protocol \"file\""), std::string::npos) << log[0];
}

TEST_F(UpdateCheckTest, ProxyComesFromTheEnvironment)
{
    publishInstaller("1.01", installerScript());
    m_settings.recordUrl = "http://update.invalid/quibupdate.inf";
    ::setenv("http_proxy", m_server->url("").c_str(), 1);
    const Outcome outcome = runCheck();
    ::unsetenv("http_proxy");
    EXPECT_EQ(outcome, Outcome::UpToDate);
    EXPECT_EQ(logTexts(), Texts { texts::UpToDate });
    EXPECT_EQ(m_server->requestCount("http://update.invalid/quibupdate.inf"), 1);
}

} // namespace
