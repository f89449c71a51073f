#pragma once

#include "player/core/ContentsEntry.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// The form that edits a magazine's table of contents: a title and a page number per line.
// Its buttons answer the editor through fsCommand:
//   save  -> "list_num" with the number of entries, then "info" with the entries
//            (ContentsCodec: "title:page" joined by ",");
//   back  -> "back" with an empty argument;
//   clear -> "none" with an empty argument, after a second click confirms it.
// It starts from the last record of the contents list file beside it when there is one.
class ContentsEditorView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kConfirmMs = 4000;

    explicit ContentsEditorView(const QString &recordsPath, QWidget *parent = nullptr);

    ContentsEntries entries() const;
    void setEntries(const ContentsEntries &entries);
    void addEntry(const ContentsEntry &entry);

    QTableWidget *table() const { return m_table; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QString problem() const;

signals:
    void fsCommand(const QString &command, const QString &args);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void save();
    void clear();
    void moveCurrent(int step);
    void removeCurrent();
    void setRow(int row, const ContentsEntry &entry);
    void updateButtons();
    void showProblem(const QString &text);
    void resetClearButton();

    QTableWidget *m_table = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_save = nullptr;
    QTimer m_confirmTimer;
    bool m_confirming = false;
};
