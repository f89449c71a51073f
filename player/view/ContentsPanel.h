#pragma once

#include "player/core/ContentsEntry.h"
#include "player/view/PlayerOverlay.h"

class QListWidget;

// The table of contents as a drawer on the left: a title and its page on each line; a
// click (or Enter) turns the book to that page.
class ContentsPanel : public PlayerOverlay
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 380;

    explicit ContentsPanel(QWidget *parent);

    // entries: page numbers count the inner pages from 1.
    void setEntries(const ContentsEntries &entries);
    int entryCount() const;
    QListWidget *list() const { return m_list; }

signals:
    // The inner page number of the chosen entry.
    void pageChosen(int page);

protected:
    QRect contentRect() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QListWidget *m_list = nullptr;
};
