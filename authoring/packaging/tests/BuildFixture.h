/*
 * Test fixture built on SessionFixture for MagazineBuild. SetUp writes an authoring executable
 * carrying kMarker, a player template script, a player movie and an icon into the program folder,
 * and points the project's icon, cover, back cover and background at files. RecordingInterface
 * records each build path shown and counts how many times the build dialog is closed. build runs a
 * MagazineBuild over the session with that interface and the same marker.
 */
#pragma once

#include "authoring/packaging/MagazineBuild.h"
#include "authoring/packaging/tests/TestExecutables.h"
#include "authoring/workspace/tests/SessionFixture.h"

// A session whose program folder holds a stand-in authoring executable, player template,
// player movie and default icon, with a cover, a back cover and pages ready to build.
class BuildFixture : public SessionFixture
{
protected:
    // The same value is written into the executable in SetUp and passed to every build.
    static constexpr std::uint32_t kMarker = 0xC0DE5EEDu;

    struct RecordingInterface : ScriptedUserInterface {
        std::vector<std::string> buildPaths;
        int closed = 0;
        void showBuildPath(const std::string &path) override { buildPaths.push_back(path); }
        void closeBuildDialog() override { ++closed; }
    };

    void SetUp() override
    {
        // The base SetUp runs first because root, put, at and outside rely on the session and
        // folders it prepares.
        SessionFixture::SetUp();
        write(root + "/quib", testexe::authoringExecutable(kMarker));
        put(names::PlayerTemplate, "#!/bin/sh\nexit 0\n");
        put(names::BuildMovie, "quib-scene 1\nkind=flipbook\n");
        put(names::DefaultIcon, testexe::iconFile({ testexe::iconImage(32, 32, 32, '\x21') }));
        state().iconPath = at(names::DefaultIcon);
        state().coverPath = outside("cover.jpg", "COVER");
        state().backCoverPath = outside("back.jpg", "BACK");
        state().backgroundPath = outside("background.jpg", "BACKGROUND");
    }

    ProjectState &state() { return session->state(); }

    void addPage(const std::string &name, const std::string &content, char kind)
    {
        // ASSERT_TRUE in a void helper returns only from addPage, so a test goes on after a failed
        // append unless it checks HasFatalFailure.
        ASSERT_TRUE(session->pages().append({ outside(name, content), kind }));
    }

    bool build(const std::string &path) { return MagazineBuild(*session, recording, kMarker).build(path); }

    std::string output(const std::string &name) const { return temp->path() + "/" + name; }

    RecordingInterface recording;
};
