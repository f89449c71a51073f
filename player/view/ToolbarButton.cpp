/*
 * Draws the toolbar's icons as stroked vector paths and paints the round button that carries them.
 * strokes() builds one icon's path on a 24-unit grid, and the state flag `on` selects among
 * alternate glyphs. paintIcon() maps that grid onto any box and strokes the path with a
 * round-capped pen and no fill. paintEvent() draws a hover or press halo, picks the colour from
 * the enabled and checked state, and calls paintIcon(). enterEvent() and leaveEvent() keep
 * m_hovered current, because the halo depends on it.
 */
#include "player/view/ToolbarButton.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kGrid = 24.0; // icons are drawn on a 24 x 24 grid

// Adds a chevron whose tip sits at (tipX, 12) and whose arms reach 6 units back at y = 6 and y =
// 18. A direction of -1 puts the arms to the right of the tip, so the chevron points left: tipX 9
// gives arms at x = 15.
void chevron(QPainterPath &path, double tipX, double direction)
{
    path.moveTo(tipX - direction * 6, 6);
    path.lineTo(tipX, 12);
    path.lineTo(tipX - direction * 6, 18);
}

// Returns open strokes only, because paintIcon() draws with no brush, so closed shapes such as the
// speaker come out as outlines. The flag on changes three icons: Music gains a slash when off,
// Sound shows waves or a cross, and FullScreen swaps its corner glyph.
QPainterPath strokes(ToolbarButton::Icon icon, bool on)
{
    using Icon = ToolbarButton::Icon;
    QPainterPath path;
    switch (icon) {
    case Icon::First:
        path.moveTo(7, 6.5);
        path.lineTo(7, 17.5);
        chevron(path, 11, -1);
        break;
    case Icon::Previous:
        chevron(path, 9, -1);
        break;
    case Icon::Next:
        chevron(path, 15, 1);
        break;
    case Icon::Last:
        path.moveTo(17, 6.5);
        path.lineTo(17, 17.5);
        chevron(path, 13, 1);
        break;
    case Icon::Contents:
        for (double y : { 7.0, 12.0, 17.0 }) {
            path.moveTo(9.5, y);
            path.lineTo(19, y);
            // A 0.3-unit segment drawn with the 1.8-unit round-capped pen shows as a dot, which
            // serves as the bullet of each list line.
            path.moveTo(5, y);
            path.lineTo(5.3, y);
        }
        break;
    case Icon::Thumbnails:
        for (double x : { 5.0, 13.5 })
            for (double y : { 5.0, 13.5 })
                path.addRoundedRect(QRectF(x, y, 5.5, 5.5), 1.2, 1.2);
        break;
    case Icon::Zoom:
        path.addEllipse(QPointF(10.5, 10.5), 5.5, 5.5);
        // The handle starts at 14.6, just past the lens rim. The rim's diagonal point is about
        // 10.5 + 5.5 / √2 ≈ 14.39.
        path.moveTo(14.6, 14.6);
        path.lineTo(19, 19);
        path.moveTo(8, 10.5);
        path.lineTo(13, 10.5);
        path.moveTo(10.5, 8);
        path.lineTo(10.5, 13);
        break;
    case Icon::Music:
        path.moveTo(15, 16);
        path.lineTo(15, 5);
        path.lineTo(19.5, 7);
        path.addEllipse(QPointF(12, 16), 3, 2.4);
        if (!on) {
            path.moveTo(5, 5);
            path.lineTo(19, 19);
        }
        break;
    case Icon::Sound:
        path.moveTo(5, 10);
        path.lineTo(8, 10);
        path.lineTo(12, 6.5);
        path.lineTo(12, 17.5);
        path.lineTo(8, 14);
        path.lineTo(5, 14);
        path.closeSubpath();
        if (on) {
            path.moveTo(15, 9.5);
            path.quadTo(17, 12, 15, 14.5);
            path.moveTo(17.5, 7.5);
            path.quadTo(21, 12, 17.5, 16.5);
        } else {
            path.moveTo(15.5, 10);
            path.lineTo(19.5, 14);
            path.moveTo(19.5, 10);
            path.lineTo(15.5, 14);
        }
        break;
    case Icon::FullScreen:
        // Corners pointing out to enter full screen, pointing in to leave it.
        if (!on) {
            const QPointF corners[4][3] = { { { 5, 9 }, { 5, 5 }, { 9, 5 } },
                                            { { 15, 5 }, { 19, 5 }, { 19, 9 } },
                                            { { 19, 15 }, { 19, 19 }, { 15, 19 } },
                                            { { 9, 19 }, { 5, 19 }, { 5, 15 } } };
            for (const auto &corner : corners) {
                path.moveTo(corner[0]);
                path.lineTo(corner[1]);
                path.lineTo(corner[2]);
            }
        } else {
            const QPointF corners[4][3] = { { { 9, 5 }, { 9, 9 }, { 5, 9 } },
                                            { { 15, 5 }, { 15, 9 }, { 19, 9 } },
                                            { { 19, 15 }, { 15, 15 }, { 15, 19 } },
                                            { { 5, 15 }, { 9, 15 }, { 9, 19 } } };
            for (const auto &corner : corners) {
                path.moveTo(corner[0]);
                path.lineTo(corner[1]);
                path.lineTo(corner[2]);
            }
        }
        break;
    case Icon::Close:
        path.moveTo(7, 7);
        path.lineTo(17, 17);
        path.moveTo(17, 7);
        path.lineTo(7, 17);
        break;
    }
    return path;
}

} // namespace

// The tool tip doubles as the accessible name. NoFocus means clicking the button never moves
// keyboard focus onto it, and the fixed size matches sizeHint().
ToolbarButton::ToolbarButton(Icon icon, const QString &toolTip, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize, kSize);
}

// save() and restore() leave the caller's painter as it was. The pen width is set in grid units,
// so it scales with the box: a 21.6 px box gives a scale of 0.9 and a 1.62 px stroke. A box that
// is not square stretches the icon.
void ToolbarButton::paintIcon(QPainter &painter, Icon icon, const QRectF &box, const QColor &colour, bool on)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / kGrid, box.height() / kGrid);
    QPen pen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(strokes(icon, on));
    painter.restore();
}

void ToolbarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insets the halo by 2 px on each side, so on a 36 px button it is a 32 px circle.
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (isEnabled() && (m_hovered || isDown())) {
        painter.setPen(Qt::NoPen);
        // The halo is brighter while pressed (alpha 56) than while hovered (alpha 32).
        painter.setBrush(QColor(255, 255, 255, isDown() ? 56 : 32));
        painter.drawEllipse(area);
    }
    QColor colour(255, 255, 255, isEnabled() ? 235 : 80);
    // A checked button turns the accent colour. FullScreen is left out because it already shows
    // its state through a different glyph.
    if (isCheckable() && isChecked() && m_icon != Icon::FullScreen)
        colour = QColor(0xf5, 0xc1, 0x6b);
    // The icon box is 0.6 × 36 = 21.6 px and is centred, so its offset is (36 − 21.6) / 2 = 7.2
    // px.
    const double icon = kSize * 0.6;
    const QRectF box(QPointF(width() - icon, height() - icon) / 2, QSizeF(icon, icon));
    // Buttons that cannot be checked always pass on = true, so they draw the plain glyph, for
    // example Music without its slash.
    paintIcon(painter, m_icon, box, colour, !isCheckable() || isChecked());
}

void ToolbarButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // Repaints so the halo appears. The leave handler does the same to remove it.
    update();
    QAbstractButton::enterEvent(event);
}

void ToolbarButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
