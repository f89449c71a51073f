#pragma once

#include "updater/UpdateDialogs.h"

#include <memory>

class QApplication;

// The updater's message boxes as QMessageBox, caption "quibUpdate". The updater has no
// window otherwise, so the application object is made only when a box is first needed.
// Where no person can see a box (no display, or the offscreen platform) the notice is
// skipped and the question counts as No.
class MessageBoxDialogs : public UpdateDialogs
{
public:
    MessageBoxDialogs(int &argc, char **argv);
    ~MessageBoxDialogs() override;

    void showLocalRecordOpenFailed() override;
    bool askToUpgrade() override;

private:
    bool ensureApplication();

    int &m_argc;
    char **m_argv;
    std::unique_ptr<QApplication> m_application;
};
