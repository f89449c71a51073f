/*
 * SetUp initialises the session, writes the shipped files into the Workspace, then initialises
 * again and clears the recorded calls. The helpers build Workspace paths from the FileNames
 * formats and read or write small files, and a failed write fails the test.
 */
#pragma once

#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/MagazineSession.h"
#include "authoring/workspace/tests/RecordingControls.h"
#include "authoring/workspace/tests/ScriptedUserInterface.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <gtest/gtest.h>

#include <optional>

// A magazine session over a fresh program folder in a private temporary folder, with the
// shipped files the operations read (default pictures, background, filler, player
// template) as small distinct texts.
class SessionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own temporary folder so the tests don't see each other's files.
        auto made = platform::PrivateTempFolder::create("quib-session-");
        ASSERT_TRUE(made);
        temp.emplace(std::move(*made));
        root = temp->path() + "/program folder";
        session.emplace(root + "/quib", controls);
        session->initialise();
        put(names::DefaultCover, "default cover");
        put(names::DefaultBackCover, "default back cover");
        put(names::DefaultPage, "placeholder page");
        put(names::DefaultBackground, "default background");
        put(names::Filler, "filler");
        put(names::PlayerTemplate, "player");
        // The second initialise runs with the shipped files present, so anything it copies from
        // them, such as the default background, is in place for every test.
        session->initialise();
        // Clears the calls that both initialise calls recorded, so each test sees only its own.
        controls.calls.clear();
    }

    std::string at(const char *format) const { return session->workspace().path(format); }
    std::string at(const char *format, int number) const { return session->workspace().path(format, number); }
    void put(const char *format, const std::string &content) { write(at(format), content); }
    static void write(const std::string &path, const std::string &content)
    {
        ASSERT_TRUE(platform::writeFileAtomically(path, content)) << path;
    }
    static std::string read(const std::string &path)
    {
        // Reads at most 1 << 20 bytes (1048576); a missing file reads as "<missing>", so a failed
        // comparison shows a readable value.
        return platform::readSmallFile(path, 1 << 20).value_or("<missing>");
    }
    // A file outside the Workspace, as the person's own pictures are.
    std::string outside(const std::string &name, const std::string &content)
    {
        // Written straight into the temporary folder, beside the program folder and not inside the
        // Workspace.
        const std::string path = temp->path() + "/" + name;
        write(path, content);
        return path;
    }

    std::optional<platform::PrivateTempFolder> temp;
    std::string root;
    RecordingControls controls;
    ScriptedUserInterface ui;
    std::optional<MagazineSession> session;
};
