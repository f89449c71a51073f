#pragma once

#include "player/view/ToolbarButton.h"

#include <QHash>
#include <QWidget>

class QLabel;

// The floating bar under the book: page turning, the page shown, contents, thumbnails,
// zoom, music, page-turn sound and full screen.
class PlayerToolbar : public QWidget
{
    Q_OBJECT
public:
    enum class Action { First, Previous, Next, Last, Contents, Thumbnails, Zoom, Music, Sound, FullScreen };

    static constexpr int kHeight = 44;
    static constexpr int kBottomGap = 12;

    explicit PlayerToolbar(QWidget *parent = nullptr);

    void setPageText(const QString &text);
    QString pageText() const;
    void setActionAvailable(Action action, bool available); // hidden when not available
    void setActionEnabled(Action action, bool enabled);
    void setActionChecked(Action action, bool checked);
    ToolbarButton *button(Action action) const { return m_buttons.value(action); }
    bool isActionShown(Action action) const;

    // Places the bar centred at the bottom of a parent width wide, dropping the less used
    // buttons when it is narrow.
    void placeIn(const QSize &parentSize);

signals:
    void triggered(PlayerToolbar::Action action);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addButton(Action action, ToolbarButton::Icon icon, const QString &toolTip, bool checkable = false);
    void addSeparator();
    void updateWidth();

    QHash<Action, ToolbarButton *> m_buttons;
    QHash<Action, bool> m_available;
    QLabel *m_pageLabel = nullptr;
    QList<QWidget *> m_separators;
    bool m_compact = false;
};
