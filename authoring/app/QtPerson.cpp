/*
 * Carries out the UserInterface requests with Qt's standard file dialogs and message boxes and the
 * desktop's URL handling, all parented to the widget given by setParent. Filters pass through
 * QtFileFilter before reaching a dialog. progress keeps one window-modal progress dialog between
 * calls and lets the window repaint, and the build dialog can be reached through m_buildDialog
 * only while runDialog has it open.
 */
#include "authoring/app/QtPerson.h"

#include "authoring/app/BuildDialog.h"
#include "authoring/app/FileFilter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

namespace {

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

QtPerson::~QtPerson()
{
    delete m_progress;
}

std::optional<std::string> QtPerson::chooseOpenFile(const std::string &filter, const std::string &initialFolder)
{
    const QString chosen
        = QFileDialog::getOpenFileName(m_parent, QString(), text(initialFolder), text(QtFileFilter(filter)));
    // A cancelled dialog returns an empty name, given back as nullopt.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

std::vector<std::string> QtPerson::chooseOpenFiles(const std::string &filter)
{
    std::vector<std::string> files;
    // A cancelled dialog gives an empty list.
    for (const QString &chosen : QFileDialog::getOpenFileNames(m_parent, QString(), QString(), text(QtFileFilter(filter))))
        files.push_back(chosen.toStdString());
    return files;
}

std::optional<std::string> QtPerson::chooseSaveFile(const std::string &filter, const std::string &defaultExtension,
                                                    const std::string &initialFolder)
{
    QFileDialog dialog(m_parent, QString(), text(initialFolder), text(QtFileFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(text(defaultExtension));
    // Cancel, or no file chosen, gives nullopt; a typed name without an extension gets
    // defaultExtension added by the dialog.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

void QtPerson::noticeDialog(const std::string &notice)
{
    QMessageBox::information(m_parent, QStringLiteral("提示"), text(notice));
}

void QtPerson::messageBox(const std::string &caption, const std::string &message)
{
    QMessageBox::information(m_parent, text(caption), text(message));
}

UserInterface::Answer QtPerson::confirmDialog(const std::string &question)
{
    switch (QMessageBox::question(m_parent, QStringLiteral("提示"), text(question),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Closing the box any other way counts as Cancel.
    default: return Answer::Cancel;
    }
}

void QtPerson::progress(int done, int total)
{
    // done ≥ total ends the work and drops the dialog: progress(5, 5) and progress(0, 0) both do;
    // a later call with done < total builds a fresh one.
    if (done >= total) {
        delete m_progress;
        m_progress = nullptr;
        return;
    }
    if (!m_progress) {
        m_progress = new QProgressDialog(QStringLiteral("正在处理…"), QString(), 0, total, m_parent);
        m_progress->setWindowModality(Qt::WindowModal);
        // Jobs finishing within 300 ms never show the dialog.
        m_progress->setMinimumDuration(300);
    }
    // The total may change between calls, so it is set each time.
    m_progress->setMaximum(total);
    m_progress->setValue(done);
    // The work runs on this thread: let the window repaint between pictures.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtPerson::openUrl(const std::string &url)
{
    QDesktopServices::openUrl(QUrl(text(url)));
}

void QtPerson::openDocument(const std::string &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(text(path)));
}

void QtPerson::runDialog(Dialog dialog)
{
    switch (dialog) {
    case Dialog::About:
    case Dialog::PlainAbout:
        QMessageBox::about(m_parent, QStringLiteral("quib"), QStringLiteral("quib — 翻页杂志制作"));
        break;
    case Dialog::Build: {
        BuildDialog buildDialog(m_send, *this, m_parent);
        // The pointer names a stack object and is set only while exec runs; showBuildPath and
        // closeBuildDialog do nothing outside it.
        m_buildDialog = &buildDialog;
        buildDialog.exec();
        m_buildDialog = nullptr;
        break;
    }
    case Dialog::Upload:
    case Dialog::Text:
        QMessageBox::information(m_parent, QStringLiteral("提示"), QStringLiteral("此功能尚未提供。"));
        break;
    }
}

void QtPerson::showBuildPath(const std::string &path)
{
    if (m_buildDialog)
        m_buildDialog->showPath(path);
}

void QtPerson::closeBuildDialog()
{
    if (m_buildDialog)
        m_buildDialog->accept();
}
