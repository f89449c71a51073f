#pragma once

#include <optional>
#include <string>
#include <vector>

// Everything the editor's operations ask of the person or show them. The Qt views
// implement it with dialogs; tests and quib-cli implement it with scripted answers.
// Filters are written as the dialogs describe them: "封面文件(*.jpg)|*.jpg||".
class UserInterface
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~UserInterface() = default;

    // One existing file, or nothing when cancelled. initialFolder may be empty.
    virtual std::optional<std::string> chooseOpenFile(const std::string &filter, const std::string &initialFolder) = 0;

    // Several existing files in the order the dialog returns them; empty when cancelled.
    virtual std::vector<std::string> chooseOpenFiles(const std::string &filter) = 0;

    // A file to write, or nothing when cancelled. defaultExtension has no dot ("vq").
    virtual std::optional<std::string> chooseSaveFile(const std::string &filter, const std::string &defaultExtension,
                                                      const std::string &initialFolder) = 0;

    // The program's own notice window with one text and an OK button.
    virtual void noticeDialog(const std::string &text) = 0;

    // The platform's message box with a caption ("提示", "错误").
    virtual void messageBox(const std::string &caption, const std::string &text) = 0;

    // The save question before New, Open or Exit; Cancel leaves everything as it was.
    virtual Answer confirmDialog(const std::string &question) = 0;

    // Long work tells how far it is, so the view can show progress and stay painted.
    virtual void progress(int done, int total) = 0;

    // A web page in the person's browser; failures are not reported.
    virtual void openUrl(const std::string &url) = 0;

    // A local document (the help) in the program the desktop opens it with.
    virtual void openDocument(const std::string &path) = 0;

    // The modal windows that have a view of their own. Each reports back through the
    // editor's messages while it is up, and the call returns when it has closed.
    enum class Dialog { Build, Upload, About, PlainAbout, Text };
    virtual void runDialog(Dialog dialog) = 0;

    // The build dialog while it is up: its path box shows the chosen output path (message
    // 0x614), and it closes after a successful build (message 0x615). Interfaces without a
    // build dialog ignore both.
    virtual void showBuildPath(const std::string &path) { (void)path; }
    virtual void closeBuildDialog() {}
};
