#include "updater/UpdateSettings.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class UpdateSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_temp = platform::PrivateTempFolder::create("quib-update-settings-test-");
        ASSERT_TRUE(m_temp);
        // No user file of the person running the tests takes part.
        ::setenv("XDG_CONFIG_HOME", (m_temp->path() + "/config").c_str(), 1);
        for (const char *name : { "QUIB_UPDATE_URL", "QUIB_UPDATE_PUBLISHERKEY", "QUIB_UPDATE_RETRYDELAYMS",
                                  "QUIB_UPDATE_MAXBYTES", "QUIB_UPDATE_LOG" })
            ::unsetenv(name);
    }
    void TearDown() override { ::unsetenv("QUIB_UPDATE_RETRYDELAYMS"); }

    std::optional<platform::PrivateTempFolder> m_temp;
};

TEST_F(UpdateSettingsTest, DefaultsWithoutSettingsFile)
{
    const UpdateSettings settings = UpdateSettings::load(m_temp->path());
    EXPECT_EQ(settings.localRecordPath, m_temp->path() + "/quibupdate.inf");
    EXPECT_EQ(settings.downloadTarget, m_temp->path() + "/update/quibnew.exe");
    EXPECT_EQ(settings.recordUrl, "");
    EXPECT_EQ(settings.publisherKeyPath, "");
    EXPECT_EQ(settings.retryDelayMs, 300000);
    EXPECT_EQ(settings.maxDownloadBytes, 1073741824);
    EXPECT_EQ(settings.logPath, m_temp->path() + "/update/updatelog.txt");
}

TEST_F(UpdateSettingsTest, ShippedFileAndEnvironment)
{
    ASSERT_TRUE(platform::writeFileAtomically(m_temp->path() + "/quib.ini",
                                              "[update]\nurl=https://u.example/update/quibupdate.inf\n"
                                              "publisherKey=keys/publisher.pem\nretryDelayMs=250\n"
                                              "maxBytes=5000\nlog=/var/tmp/quib-update.log\n"));
    UpdateSettings settings = UpdateSettings::load(m_temp->path());
    EXPECT_EQ(settings.recordUrl, "https://u.example/update/quibupdate.inf");
    EXPECT_EQ(settings.publisherKeyPath, m_temp->path() + "/keys/publisher.pem");
    EXPECT_EQ(settings.retryDelayMs, 250);
    EXPECT_EQ(settings.maxDownloadBytes, 5000);
    EXPECT_EQ(settings.logPath, "/var/tmp/quib-update.log");

    ::setenv("QUIB_UPDATE_RETRYDELAYMS", "-5", 1);
    EXPECT_EQ(UpdateSettings::load(m_temp->path()).retryDelayMs, 300000) << "a negative delay counts as not set";
    ::setenv("QUIB_UPDATE_RETRYDELAYMS", "1", 1);
    EXPECT_EQ(UpdateSettings::load(m_temp->path()).retryDelayMs, 1);
}

TEST_F(UpdateSettingsTest, ShippedSettingsFileHasTheSecureDefaults)
{
    ASSERT_TRUE(
        platform::copyFile(std::string(QUIB_SOURCE_DIR) + "/data/shipped/quib.ini", m_temp->path() + "/quib.ini"));
    const UpdateSettings settings = UpdateSettings::load(m_temp->path());
    EXPECT_EQ(settings.recordUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(settings.recordUrl.substr(settings.recordUrl.find('/', 8)), "/update/quibupdate.inf");
    EXPECT_EQ(settings.retryDelayMs, 300000);
    EXPECT_EQ(settings.maxDownloadBytes, 1073741824);
}

} // namespace
