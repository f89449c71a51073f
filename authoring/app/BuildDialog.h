#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class UserInterface;

// The window in which the person names the magazine to build and picks its icon. Its
// buttons send the editor's messages; the editor answers through showPath and, after a
// successful build, closes it.
class BuildDialog : public QDialog
{
    Q_OBJECT
public:
    using SendMessage = std::function<void(int message, const std::string &text)>;

    BuildDialog(SendMessage send, UserInterface &person, QWidget *parent = nullptr);
    ~BuildDialog() override;

    void showPath(const std::string &path);

private:
    void buildClicked();

    SendMessage m_send;
    UserInterface &m_person;
    QLineEdit *m_path;
};
