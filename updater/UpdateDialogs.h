#pragma once

// The updater's two message boxes. The program shows them with QMessageBox; tests answer
// them in code.
class UpdateDialogs
{
public:
    virtual ~UpdateDialogs() = default;

    // "文件打开失败" with an OK button: the installed version record could not be opened.
    virtual void showLocalRecordOpenFailed() = 0;

    // The Yes/No question whether to install the downloaded version now; true for Yes.
    virtual bool askToUpgrade() = 0;
};
