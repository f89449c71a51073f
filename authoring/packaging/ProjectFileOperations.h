#pragma once

#include <string>

class MagazineSession;
class UserInterface;
struct ProjectContent;
struct ProjectLayout;

// Saving the open magazine as a ".vq" project file and opening one, from the dialogs or
// from the command line, on the magazine session.
class ProjectFileOperations
{
public:
    ProjectFileOperations(MagazineSession &session, UserInterface &ui);

    // Asks where to save, prepares the build files and writes the project. A magazine
    // without inner pages is not saved. The person is told whether saving succeeded;
    // a failed save leaves the file that was there before as it was.
    void save();

    // Asks for a project file and opens it in place of the magazine.
    void openWithDialog();

    // Opens the project named on the command line (openProjectPath), when there is one.
    void openAtStart();

private:
    // The format writer on saveProjectPath and the reader on openProjectPath.
    bool writeProjectFile();
    bool readProjectFile();

    // What writeProjectFile stores for the open magazine.
    ProjectContent projectContent() const;

    bool openProject(const std::string &path);
    void takeOpenedProject(const ProjectLayout &layout);
    void showOpenedCover();

    MagazineSession &m_session;
    UserInterface &m_ui;
};
