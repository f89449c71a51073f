#pragma once

#include <string>

// The fields that, with the Workspace and the PageList, make up the open magazine.
// Initialisers are the values when the main window is created.
struct ProjectState {
    std::string modulePath;          // the running executable
    std::string coverPath;           // converted cover picture, empty while none
    std::string backCoverPath;       // converted back-cover picture, empty while none
    std::string outputPath;          // magazine to build
    int pictureCounter = 0;          // next n of "quib%d.jpg"
    int currentPage = 0;             // 0 cover, 1..N inner page, N+1 back cover
    int viewMode = -1;               // -1 cover shown, 0 inner page shown, -2 back cover shown
    int pathErrorShown = 0;          // 1 after the output file could not be created
    int maximized = 0;               // 1 while the main window is maximised
    std::string playerExePath;       // set by the build preparation
    std::string buildManifestPath;   // set by the build preparation
    std::string buildMoviePath;      // set by the build preparation
    std::string musicPath;           // background music once chosen
    std::string backgroundPath;      // background picture
    std::string iconPath;            // icon of the built magazine
    int musicFlag = 0;               // 1 once music was chosen
    int buildPageCount = 0;          // N as recorded by the last build preparation
    int savedFlag = 0;               // 1 when nothing changed since the last save or open
    std::string saveProjectPath;     // project file being written
    std::string openProjectPath;     // project file being read
    std::string contentsListPath;    // set when the contents list is first written
    int textCounter = 0;             // next k of "modify%d"
    std::string currentPicturePath;  // picture of the current inner page
    int contentsFlag = 0;            // 1 while the magazine has a table of contents
    int contentsEditorShown = 0;     // 1 while the contents editor is shown
    std::string contentsText = "1";  // written after "contents=" in the manifests
    std::string listNumText = "1";   // first part of the contents record
    std::string contentsInfoText = "1"; // second part of the contents record
    int openAtStart = 0;             // 1 when a project was named on the command line
    int panelWasVisible = 1;         // side-panel visibility saved when preview mode begins
    int previewMode = 0;             // 1 while the whole-magazine preview is shown
    int panelPlaced = 0;             // 1 once the side panel has been placed after start-up
    bool insertBusy = false;         // an insertion of pages is running
    bool pageLimitHit = false;       // the 40-page limit was reached
};
