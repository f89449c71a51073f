/*
 * Base for the layers that cover the whole player. An overlay starts hidden; open() stretches it
 * over its parent and takes the keyboard, and close() hides it and emits closed. Subclasses narrow
 * contentRect to mark where clicks do not close, and call paintTitle from their own paint.
 */
#include "player/view/PlayerOverlay.h"

#include "player/view/ToolbarButton.h"

#include <QKeyEvent>
#include <QPainter>

PlayerOverlay::PlayerOverlay(const QString &title, int backdropAlpha, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_backdropAlpha(backdropAlpha)
{
    setFocusPolicy(Qt::StrongFocus);
    m_close = new ToolbarButton(ToolbarButton::Icon::Close, QStringLiteral("关闭 (Esc)"), this);
    connect(m_close, &QAbstractButton::clicked, this, &PlayerOverlay::close);
    // The overlay stays hidden until open() is called.
    hide();
}

void PlayerOverlay::open()
{
    // The geometry is set on every open, because the parent may have resized while the overlay was
    // hidden.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    // Focus is needed so that Esc reaches keyPressEvent.
    setFocus(Qt::OtherFocusReason);
}

void PlayerOverlay::close()
{
    // closed is emitted only for a visible overlay, so Esc, the button and a click cannot report
    // the same close twice.
    if (isHidden())
        return;
    hide();
    emit closed();
}

QRect PlayerOverlay::headerRect() const
{
    const QRect content = contentRect();
    return QRect(content.left(), content.top(), content.width(), kHeaderHeight);
}

void PlayerOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect header = headerRect();
    // The close button is right-aligned in the header, 10 pixels from the edge and centred
    // vertically.
    m_close->move(header.right() - m_close->width() - 10, header.top() + (header.height() - m_close->height()) / 2);
}

void PlayerOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(8, 9, 12, m_backdropAlpha));
}

void PlayerOverlay::paintTitle(QPainter &painter, const QRect &header) const
{
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 240));
    // The right 60 pixels are kept free so the title does not run under the close button.
    painter.drawText(header.adjusted(22, 0, -60, 0), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

void PlayerOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PlayerOverlay::mousePressEvent(QMouseEvent *event)
{
    // With the default contentRect covering the whole overlay, a click never closes the base
    // overlay.
    if (!contentRect().contains(event->position().toPoint()))
        close();
}
