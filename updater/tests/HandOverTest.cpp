#include "UpdateFixture.h"

#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/Workspace.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "updater/HandOverClient.h"

#include <QProcess>
#include <QThread>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 20000;
constexpr int kPollMs = 50;

// The real editor in a folder of its own, listening for the hand-over.
class HandOverTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_editor = Workspace(platform::joinPath(m_temp->path(), "editor"));
        ASSERT_TRUE(platform::makeFolders(m_editor.path(names::SkinFolder)));
        ASSERT_TRUE(platform::makeFolders(m_editor.path(names::IndexFolder)));
        ASSERT_TRUE(platform::copyFile(std::string(QUIB_PROGRAM_DIR) + "/quib", m_editor.path("%s/quib")));
        ASSERT_TRUE(platform::writeFileAtomically(m_editor.path(names::DefaultBackground), "background"));
        ASSERT_TRUE(platform::writeFileAtomically(m_editor.path(names::ContentsList), "contents"));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_quib.setProcessEnvironment(environment); // carries the fixture's runtime folder
        m_quib.start(QString::fromStdString(m_editor.path("%s/quib")), {});
        ASSERT_TRUE(m_quib.waitForStarted(kWaitMs));
        ASSERT_TRUE(waitForSocket()) << "the editor listens at " << HandOverClient::socketPath();
    }

    void TearDown() override
    {
        if (m_quib.state() != QProcess::NotRunning) {
            m_quib.kill();
            m_quib.waitForFinished(kWaitMs);
        }
    }

    bool waitForSocket() const
    {
        for (int waited = 0; waited < kWaitMs; waited += kPollMs) {
            if (platform::fileExists(HandOverClient::socketPath()))
                return true;
            QThread::msleep(kPollMs);
        }
        return false;
    }

    // Sends bytes the way a foreign client would and reports whether the editor answered.
    std::string sendRaw(const std::string &bytes) const
    {
        const std::string path = HandOverClient::socketPath();
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        std::string answer;
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
            char chunk[64];
            for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
                answer.append(chunk, static_cast<std::size_t>(got));
        }
        if (fd >= 0)
            ::close(fd);
        return answer;
    }

    Workspace m_editor { "" };
    QProcess m_quib;
};

TEST_F(HandOverTest, EditorIgnoresOtherCommandsAndClosesOn328)
{
    for (const char *command : { "329\n", "0328x\n", "3280000000000000000000000" }) {
        EXPECT_EQ(sendRaw(command), "") << command;
        EXPECT_FALSE(m_quib.waitForFinished(200)) << "the editor stays open after " << command;
    }
    EXPECT_TRUE(platform::fileExists(m_editor.path(names::ContentsList)));

    EXPECT_EQ(HandOverClient::handOver(HandOverClient::socketPath()), HandOverClient::Result::EditorClosed);
    EXPECT_FALSE(platform::fileExists(m_editor.path(names::ContentsList)))
        << "the destroy clean-up ran before the answer";
    ASSERT_TRUE(m_quib.waitForFinished(kWaitMs));
    EXPECT_EQ(m_quib.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_quib.exitCode(), 0);
}

TEST_F(HandOverTest, EditorHasClosedBeforeTheInstallerStarts)
{
    const std::string contents = m_editor.path(names::ContentsList);
    publishInstaller(
        "1.02",
        installerScript("if [ -e '" + contents + "' ]; then echo editor-open > '" + m_marker + "'; exit 0; fi\n"));
    EXPECT_EQ(runCheck(), UpdateCheck::Outcome::InstallerStarted);
    EXPECT_EQ(waitForMarker(), "ran\n");
    ASSERT_TRUE(m_quib.waitForFinished(kWaitMs));
    EXPECT_EQ(m_quib.exitCode(), 0);
}

TEST(HandOverClient, NoEditorListening)
{
    EXPECT_EQ(HandOverClient::handOver("/nonexistent/kk0"), HandOverClient::Result::NoEditor);
    EXPECT_EQ(HandOverClient::handOver(""), HandOverClient::Result::NoEditor);
    EXPECT_EQ(HandOverClient::handOver(std::string(200, 'k')), HandOverClient::Result::NoEditor);
}

} // namespace
