#pragma once

#include <QAbstractButton>

// A round, flat button of the player's toolbar with a drawn icon. Checkable buttons show
// their "off" state with a slash (music, sound) or a different glyph (full screen).
class ToolbarButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Icon { First, Previous, Next, Last, Contents, Thumbnails, Zoom, Music, Sound, FullScreen, Close };

    static constexpr int kSize = 36;

    ToolbarButton(Icon icon, const QString &toolTip, QWidget *parent = nullptr);

    Icon icon() const { return m_icon; }
    QSize sizeHint() const override { return QSize(kSize, kSize); }

    // Draws icon in box (a square) in colour; on: the checked look.
    static void paintIcon(QPainter &painter, Icon icon, const QRectF &box, const QColor &colour, bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Icon m_icon;
    bool m_hovered = false;
};
