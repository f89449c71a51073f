/*
 * Tests the layered settings against a temporary program folder and a temporary XDG_CONFIG_HOME,
 * with QUIB_UPDATE_URL cleared before and after each test. Files and the variable are changed
 * after the Settings object is built, and lookups still see the changes, so each lookup reads the
 * sources afresh.
 */
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto made = PrivateTempFolder::create("quib-settings-test-");
        ASSERT_TRUE(made);
        temp.emplace(std::move(*made));
        programFolder = temp->path() + "/program folder";
        configHome = temp->path() + "/config";
        ASSERT_TRUE(makeFolders(programFolder));
        // The user file is looked up at $XDG_CONFIG_HOME/quib/quib.ini, so its folder is made
        // here.
        ASSERT_TRUE(makeFolders(configHome + "/quib"));
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        ::unsetenv("QUIB_UPDATE_URL");
    }
    // Removes both variables so later tests in the same process start without them.
    void TearDown() override
    {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("QUIB_UPDATE_URL");
    }
    void writeShipped(const std::string &text) { ASSERT_TRUE(writeFileAtomically(programFolder + "/quib.ini", text)); }
    void writeUser(const std::string &text) { ASSERT_TRUE(writeFileAtomically(configHome + "/quib/quib.ini", text)); }

    std::optional<PrivateTempFolder> temp;
    std::string programFolder;
    std::string configHome;
};

} // namespace

TEST_F(SettingsTest, LaterPlacesWin)
{
    Settings settings(QString::fromStdString(programFolder));
    // No file or variable is set yet, so the fallback comes back.
    EXPECT_EQ(settings.value("update", "url", "fallback"), "fallback");

    writeShipped("[update]\nurl=https://shipped/update/quibupdate.inf\nretryDelayMs=300000\n");
    EXPECT_EQ(settings.value("update", "url"), "https://shipped/update/quibupdate.inf");

    writeUser("[update]\nurl=https://user/update/quibupdate.inf\n");
    EXPECT_EQ(settings.value("update", "url"), "https://user/update/quibupdate.inf");
    EXPECT_EQ(settings.number("update", "retryDelayMs", 1), 300000) << "keys the user file lacks come from the shipped file";

    ::setenv("QUIB_UPDATE_URL", "https://env/update/quibupdate.inf", 1);
    EXPECT_EQ(settings.value("update", "url"), "https://env/update/quibupdate.inf");
}

TEST_F(SettingsTest, EmptyValueFallsThrough)
{
    writeShipped("[upload]\npassword=\nport=21\n");
    Settings settings(QString::fromStdString(programFolder));
    // An empty value counts as unset, so the fallback is returned instead of an empty string.
    EXPECT_EQ(settings.value("upload", "password", "none"), "none");
    EXPECT_EQ(settings.number("upload", "port", 0), 21);
    // A key that no place sets yields the fallback.
    EXPECT_EQ(settings.number("upload", "missing", 99), 99);
}

TEST(SettingsNames, EnvironmentNameIsCapitalised)
{
    EXPECT_EQ(Settings::environmentName("update", "url"), "QUIB_UPDATE_URL");
    // The key is capitalised as a whole and camel case gets no extra underscore, so publisherKey
    // becomes PUBLISHERKEY.
    EXPECT_EQ(Settings::environmentName("update", "publisherKey"), "QUIB_UPDATE_PUBLISHERKEY");
}
