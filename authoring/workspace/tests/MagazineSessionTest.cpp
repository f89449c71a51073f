/*
 * Tests the session life cycle on its own temporary root, whose name holds spaces. initialise sets
 * the start values and copies the default background. beginNewMagazine clears the magazine and its
 * per-magazine files but keeps the person's choices. Exit clean-up is split between cleanUpAtExit
 * and destroyCleanUp. Each test checks both the files on disk and the window calls recorded by
 * RecordingControls, usually after clearing the calls made during setup.
 */
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/MagazineSession.h"
#include "authoring/workspace/WorkspaceControls.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include "RecordingControls.h"

#include <gtest/gtest.h>

using platform::fileExists;
using platform::readSmallFile;
using platform::writeFileAtomically;

namespace {


class MagazineSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a private temporary folder so the tests don't see each other's files;
        // SetUp stops at the ASSERT if the folder cannot be made.
        auto made = platform::PrivateTempFolder::create("quib-session-test-");
        ASSERT_TRUE(made);
        temp.emplace(std::move(*made));
        // The space in the folder name checks that paths are built and used without splitting on
        // spaces.
        root = temp->path() + "/a root with spaces";
        // The session is given root + "/quib", and InitialiseSetsStartValues checks that the
        // Workspace root is the folder that holds it.
        session.emplace(root + "/quib", controls);
        session->initialise();
        // Tests rely on this text to tell the default background apart from one a person chose.
        ASSERT_TRUE(writeFileAtomically(at(names::DefaultBackground), "default background"));
    }
    std::string at(const char *format) const { return session->workspace().path(format); }
    void put(const char *format, const char *content = "x") { ASSERT_TRUE(writeFileAtomically(at(format), content)); }

    std::optional<platform::PrivateTempFolder> temp;
    std::string root;
    RecordingControls controls;
    std::optional<MagazineSession> session;
};

} // namespace

TEST_F(MagazineSessionTest, InitialiseSetsStartValues)
{
    const ProjectState &s = session->state();
    EXPECT_EQ(session->workspace().root(), root);
    EXPECT_EQ(s.modulePath, root + "/quib");
    EXPECT_EQ(s.backgroundPath, root + "/skin/bg.jpg");
    EXPECT_EQ(s.iconPath, root + "/ico/1.ico");
    // viewMode starts at -1 and contentsText at "1"; later tests reset to these values or keep
    // them.
    EXPECT_EQ(s.viewMode, -1);
    EXPECT_EQ(s.pictureCounter, 0);
    EXPECT_EQ(s.contentsText, "1");
    EXPECT_EQ(s.panelWasVisible, 1);
    EXPECT_TRUE(session->pages().isEmpty());
}

TEST_F(MagazineSessionTest, InitialiseCopiesDefaultBackground)
{
    put(names::Background, "old");
    session->initialise();
    // The copy overwrites whatever background was already in place.
    EXPECT_EQ(readSmallFile(at(names::Background), 100), "default background");
}

TEST_F(MagazineSessionTest, NewOnEmptyMagazineDeletesPreviewsAndCopiesBackground)
{
    // Every preview file and the contents list are put in place so the test can check that
    // starting anew removes all of them.
    for (const char *file : {names::PreviewManifest, names::PreviewPicture, names::CoverPreviewPicture,
                             names::PreviewMovieFile, names::ContentsList})
        put(file);
    put(names::Background, "user background");
    controls.calls.clear();

    session->beginNewMagazine();

    for (const char *file : {names::PreviewManifest, names::PreviewPicture, names::CoverPreviewPicture,
                             names::PreviewMovieFile, names::ContentsList})
        EXPECT_FALSE(fileExists(at(file))) << file;
    EXPECT_EQ(readSmallFile(at(names::Background), 100), "default background");
    // The page box is cleared and the controls are set for no content before the welcome movie
    // plays, and editing is enabled last.
    const std::vector<std::string> expected = {"clearPageBox", "withoutContent", "welcome " + root + "/2.swf",
                                               "enableEditing"};
    EXPECT_EQ(controls.calls, expected);
}

TEST_F(MagazineSessionTest, NewClearsMagazineKeepsChoices)
{
    // A reference is used so the checks after beginNewMagazine see the changed state itself.
    ProjectState &s = session->state();
    session->pages().append({at(names::OpenedPicturePage), PageEntry::Picture});
    s.coverPath = "c";
    s.backCoverPath = "b";
    s.backgroundPath = "/chosen/back.jpg";
    s.iconPath = "/chosen/icon.ico";
    s.musicPath = "/chosen/1.mp3";
    s.musicFlag = 1;
    s.contentsFlag = 1;
    s.contentsEditorShown = 1;
    s.contentsText = "A|||B";
    s.listNumText = "2";
    s.contentsInfoText = "A|||B";
    s.textCounter = 7;
    s.viewMode = -2;
    s.currentPage = 3;
    s.savedFlag = 1;
    // Every field is moved away from its start value, so each check below shows whether starting
    // anew resets the field or keeps it.
    s.insertBusy = true;
    s.pageLimitHit = true;
    const std::string openedPage = session->workspace().path(names::OpenedPicturePage, 1);
    ASSERT_TRUE(writeFileAtomically(openedPage, "x"));
    const std::string mp3 = at(names::Music);
    put(names::Music);
    const std::string modified = session->workspace().path(names::ModifiedPage, 3);
    ASSERT_TRUE(writeFileAtomically(modified, "x"));

    session->beginNewMagazine();

    EXPECT_TRUE(session->pages().isEmpty());
    EXPECT_TRUE(s.coverPath.empty());
    EXPECT_TRUE(s.backCoverPath.empty());
    EXPECT_EQ(s.musicFlag, 0);
    EXPECT_EQ(s.contentsFlag, 0);
    EXPECT_EQ(s.contentsEditorShown, 0);
    // pictureCounter becomes 1, not the 0 that initialise sets.
    EXPECT_EQ(s.pictureCounter, 1);
    EXPECT_EQ(s.savedFlag, 0);
    EXPECT_EQ(s.currentPage, 0);
    EXPECT_FALSE(s.insertBusy);
    EXPECT_FALSE(s.pageLimitHit);

    // The chosen background, icon and music, the contents texts, textCounter and viewMode all
    // survive; only contentsFlag and contentsEditorShown among the contents fields go back to 0.
    EXPECT_EQ(s.backgroundPath, "/chosen/back.jpg");
    EXPECT_EQ(s.iconPath, "/chosen/icon.ico");
    EXPECT_EQ(s.musicPath, "/chosen/1.mp3");
    EXPECT_EQ(s.contentsText, "A|||B");
    EXPECT_EQ(s.listNumText, "2");
    EXPECT_EQ(s.contentsInfoText, "A|||B");
    EXPECT_EQ(s.textCounter, 7);
    EXPECT_EQ(s.viewMode, -2);

    // The copied music and the opened page go with the old magazine.
    EXPECT_FALSE(fileExists(mp3));
    EXPECT_FALSE(fileExists(openedPage));
    EXPECT_TRUE(fileExists(modified)) << "New leaves the fitted copies; leaving clears them";
}

TEST_F(MagazineSessionTest, CleanUpAtExitClearsFoldersThenCloses)
{
    const std::string modified = session->workspace().path(names::ModifiedPage, 1);
    ASSERT_TRUE(writeFileAtomically(modified, "x"));
    put(names::Music);
    put(names::PreviewPicture);
    put(names::ContentsList);
    controls.calls.clear();

    session->cleanUpAtExit();

    EXPECT_FALSE(fileExists(modified));
    EXPECT_FALSE(fileExists(at(names::Music)));
    EXPECT_FALSE(fileExists(at(names::PreviewPicture)));
    EXPECT_TRUE(fileExists(at(names::ContentsList))) << "the contents list goes with the window";
    // cleanUpAtExit deletes the files and closes the window, and it records no other call.
    EXPECT_EQ(controls.calls, std::vector<std::string>{"close"});

    // destroyCleanUp, the second step, deletes the contents list and ends by destroying the side
    // panel.
    session->destroyCleanUp();
    EXPECT_FALSE(fileExists(at(names::ContentsList)));
    EXPECT_EQ(controls.calls.back(), "destroySidePanel");
}
