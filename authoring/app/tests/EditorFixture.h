#pragma once

#include "ScriptedPerson.h"

#include "authoring/app/Editor.h"
#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/PrivateTempFolder.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <memory>

// An editor over a Workspace in a folder whose name has spaces, with the real image tool and
// the generated skin pictures copied from the program folder. Pictures to take in are made
// from the shipped background (1024 x 768) and page (350 x 525) pictures.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto made = platform::PrivateTempFolder::create("quib-editor-test-");
        ASSERT_TRUE(made);
        temp.emplace(std::move(*made));
        root = temp->path() + "/my magazines/quib root";
        const Workspace shipped(QUIB_PROGRAM_DIR);
        const Workspace here(root);
        ASSERT_TRUE(here.createMissingFolders());
        ASSERT_TRUE(platform::copyFile(shipped.path(names::ImageTool), here.path(names::ImageTool)))
            << "the image tool must be built into " << QUIB_PROGRAM_DIR;
        for (const char *file : {names::DefaultCover, names::DefaultBackCover, names::DefaultPage,
                                 names::DefaultBackground, names::WelcomeMovie, names::Filler})
            platform::copyFile(shipped.path(file), here.path(file));

        sources = temp->path() + "/picked files";
        ASSERT_TRUE(platform::makeFolders(sources));
        editor = std::make_unique<Editor>(root + "/quib", person,
                                          Editor::WebAddresses{"https://forum/?f=3", "https://materials/", "https://home/"});
        editor->initialise();
    }

    // A picture the person can pick: wide (1024 x 768) or small (350 x 525).
    std::string picture(const std::string &name, bool wide = true)
    {
        const std::string path = sources + "/" + name;
        const Workspace shipped(QUIB_PROGRAM_DIR);
        EXPECT_TRUE(platform::copyFile(shipped.path(wide ? names::DefaultBackground : names::DefaultPage), path));
        return path;
    }
    std::string movie(const std::string &name)
    {
        const std::string path = sources + "/" + name;
        EXPECT_TRUE(platform::writeFileAtomically(path, "FWS movie " + name));
        return path;
    }

    static QSize pictureSize(const std::string &path)
    {
        return QImageReader(QString::fromStdString(path)).size();
    }

    std::string at(const char *format) const { return editor->session().workspace().path(format); }
    std::string at(const char *format, int n) const { return editor->session().workspace().path(format, n); }
    const ControlModel &controls() const { return editor->controls(); }
    ProjectState &state() { return editor->session().state(); }
    PageList &pages() { return editor->session().pages(); }

    // Starts a new magazine and begins editing at the cover.
    void beginMagazine()
    {
        if (!pages().isEmpty() && state().savedFlag == 0)
            person.confirmAnswers.push_back(UserInterface::Answer::No);
        editor->onCommand(NewCommand);
        editor->onMessage(BeginEditingMessage);
    }
    // Inserts the files in one selection through the toolbar.
    void insert(std::vector<std::string> files)
    {
        person.openManyAnswers.push_back(std::move(files));
        editor->onCommand(InsertPagesCommand);
    }
    // n movie pages named m1.swf … (no tool run), one selection each, so that with the last
    // page current every one is appended.
    void insertMovies(int n, const std::string &prefix = "m")
    {
        for (int i = 1; i <= n; ++i)
            insert({movie(prefix + std::to_string(i) + ".swf")});
    }
    std::string pageNames() const
    {
        std::string names;
        for (int i = 1; i <= editor->session().pages().count(); ++i) {
            const std::string path = editor->session().pages().at(i).path;
            names += (names.empty() ? "" : ",") + path.substr(path.find_last_of('/') + 1);
        }
        return names;
    }

    std::optional<platform::PrivateTempFolder> temp;
    std::string root;
    std::string sources;
    ScriptedPerson person;
    std::unique_ptr<Editor> editor;
};
