#pragma once

#include "TestHttpServer.h"
#include "TestKeys.h"
#include "platform/PrivateTempFolder.h"
#include "updater/UpdateCheck.h"
#include "updater/UpdateDialogs.h"
#include "updater/UpdateSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Answers the updater's message boxes in code and counts them.
class ScriptedDialogs : public UpdateDialogs
{
public:
    void showLocalRecordOpenFailed() override { ++openFailedShown; }
    bool askToUpgrade() override
    {
        ++questionsAsked;
        return answerYes;
    }

    bool answerYes = true;
    int openFailedShown = 0;
    int questionsAsked = 0;
};

// A program folder with installed version 1.01, a publisher key, an update folder, a
// private runtime folder (so no real editor is ever handed over to) and a running test
// server. The settings point at the server's "quibupdate.inf" and retry after 1 ms.
class UpdateFixture : public testing::Test
{
protected:
    void SetUp() override;

    std::string programPath(const std::string &name) const;
    // Publishes an installer (a shell script that writes "ran" to the marker) under the
    // given record text; the signature is made with the publisher key unless told otherwise.
    void publishInstaller(const std::string &version, const std::string &installerScript);
    std::string installerScript(const std::string &body = {}) const;
    UpdateCheck::Outcome runCheck();
    // The texts of the log's entries, time stamps removed.
    std::vector<std::string> logTexts() const;
    // Waits until the marker file appears (the detached installer has run).
    std::optional<std::string> waitForMarker() const;

    std::optional<platform::PrivateTempFolder> m_temp;
    std::string m_programFolder;
    std::string m_runtimeFolder;
    std::string m_marker;
    TestKeys m_keys;
    std::unique_ptr<TestHttpServer> m_server;
    UpdateSettings m_settings;
    ScriptedDialogs m_dialogs;
};
