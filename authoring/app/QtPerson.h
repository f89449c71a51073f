/*
 * Declares the Qt side of UserInterface: dialogs drawn over a parent widget that may be set after
 * construction, plus a send function the build dialog uses to reach the editor.
 */
#pragma once

#include "authoring/workspace/UserInterface.h"

#include <functional>

class BuildDialog;
class QWidget;
class QProgressDialog;

// The person at a desktop: Qt's file dialogs, message boxes and the browser.
class QtPerson : public UserInterface
{
public:
    // parent may be null until setParent is called.
    explicit QtPerson(QWidget *parent = nullptr) : m_parent(parent) {}
    ~QtPerson() override;

    void setParent(QWidget *parent) { m_parent = parent; }

    // How the dialogs send their messages to the editor.
    void setSendMessage(std::function<void(int, const std::string &)> send) { m_send = std::move(send); }

    std::optional<std::string> chooseOpenFile(const std::string &filter, const std::string &initialFolder) override;
    std::vector<std::string> chooseOpenFiles(const std::string &filter) override;
    std::optional<std::string> chooseSaveFile(const std::string &filter, const std::string &defaultExtension,
                                              const std::string &initialFolder) override;
    void noticeDialog(const std::string &text) override;
    void messageBox(const std::string &caption, const std::string &text) override;
    Answer confirmDialog(const std::string &question) override;
    void progress(int done, int total) override;
    void openUrl(const std::string &url) override;
    void openDocument(const std::string &path) override;
    void runDialog(Dialog dialog) override;
    void showBuildPath(const std::string &path) override;
    void closeBuildDialog() override;

private:
    QWidget *m_parent;
    // Owned; deleted in the destructor or once progress reaches its total.
    QProgressDialog *m_progress = nullptr;
    // Not owned; set only during runDialog(Dialog::Build).
    BuildDialog *m_buildDialog = nullptr;
    std::function<void(int, const std::string &)> m_send;
};
