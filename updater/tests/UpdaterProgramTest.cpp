/*
 * Runs the built quibUpdate as a separate process against the fixture's test server, then checks
 * its exit code, the server's requests and the log texts. SetUp places the program and its
 * quib.ini in the program folder before any test calls runUpdater.
 */
#include "UpdateFixture.h"

#include "platform/FileSystem.h"
#include "platform/SingleInstanceLock.h"
#include "updater/UpdaterTexts.h"

#include <QProcess>

namespace {

constexpr int kWaitMs = 30000;

// The built quibUpdate, copied into the fixture's program folder with a quib.ini that
// points at the test server.
class UpdaterProgramTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // Stop here if the fixture's own setup failed, since the program folder may not exist.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(platform::copyFile(std::string(QUIB_PROGRAM_DIR) + "/quibUpdate", programPath("quibUpdate")));
        ASSERT_TRUE(platform::writeFileAtomically(programPath("quib.ini"),
                                                  "[update]\nurl=" + m_settings.recordUrl
                                                      + "\npublisherKey=publisher.pem\nretryDelayMs=1\n"));
    }

    // Runs the updater to its end; its exit status.
    int runUpdater()
    {
        QProcess updater;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Pointing XDG_CONFIG_HOME into the temporary folder keeps configuration written during
        // the run out of the user's home.
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(m_temp->path() + "/config"));
        // Any QUIB_ variable inherited from the caller is dropped, so the run sees only the
        // settings made here.
        for (const QString &key : environment.keys())
            if (key.startsWith("QUIB_"))
                environment.remove(key);
        updater.setProcessEnvironment(environment);
        updater.start(QString::fromStdString(programPath("quibUpdate")), {});
        // A timeout or a crash both give -1, which no test expects.
        if (!updater.waitForFinished(kWaitMs) || updater.exitStatus() != QProcess::NormalExit)
            return -1;
        return updater.exitCode();
    }
};

TEST_F(UpdaterProgramTest, SecondInstanceEndsAtOnceAndSilently)
{
    publishInstaller("1.01", installerScript());
    {
        // Holding the lock stands in for an instance that is already running.
        platform::SingleInstanceLock running(QStringLiteral("vornUpdate.lock"));
        ASSERT_TRUE(running.tryAcquire());
        EXPECT_EQ(runUpdater(), 0);
        EXPECT_TRUE(m_server->requests().empty());
        EXPECT_FALSE(platform::fileExists(m_settings.logPath));
    }
    // Once the lock is released, a normal run fetches the record once and logs only UpToDate.
    EXPECT_EQ(runUpdater(), 0);
    EXPECT_EQ(m_server->requestCount("/quibupdate.inf"), 1);
    EXPECT_EQ(logTexts(), std::vector<std::string> { updatertexts::UpToDate });
}

TEST_F(UpdaterProgramTest, WithNobodyToAskTheInstallerIsNotStarted)
{
    ASSERT_TRUE(platform::deleteFile(m_settings.localRecordPath));
    publishInstaller("1.01", installerScript());
    EXPECT_EQ(runUpdater(), 0);
    EXPECT_EQ(logTexts(),
              (std::vector<std::string> { updatertexts::DownloadSucceeded, updatertexts::DownloadSucceeded }));
    EXPECT_TRUE(platform::fileExists(m_settings.downloadTarget));
    // The missing marker shows the installer script never ran, even though the download is kept.
    EXPECT_FALSE(platform::fileExists(m_marker));
}

} // namespace
