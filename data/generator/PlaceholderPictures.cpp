/*
 * Paints the generator's plain pictures with QPainter. One is a vertical two-colour gradient with
 * an optional bold, centred caption. The other is a 32 x 32 icon of two rounded panels split by a
 * light strip on a transparent field.
 */
#include "PlaceholderPictures.h"

#include <QLinearGradient>
#include <QPainter>

QImage PlaceholderPicture(int width, int height, const QColor &top, const QColor &bottom, const QString &caption)
{
    // RGB32 has no alpha, which suits the JPEG files these pictures are saved as.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(image.rect(), gradient);
    if (!caption.isEmpty()) {
        QFont font = painter.font();
        // The caption is a tenth of the width but never under 12 px: 350 wide gives 35 px, and 100
        // wide gives 12.
        font.setPixelSize(qMax(12, width / 10));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 220));
        painter.drawText(image.rect(), Qt::AlignCenter, caption);
    }
    return image;
}

QImage DefaultIconImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // The ARGB32 buffer starts uninitialised, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x6f, 0xb3));
    painter.drawRoundedRect(QRectF(2, 4, 13, 24), 2, 2);
    painter.setBrush(QColor(0x5a, 0x9b, 0xd8));
    painter.drawRoundedRect(QRectF(17, 4, 13, 24), 2, 2);
    painter.setBrush(QColor(0xf4, 0xf4, 0xf4));
    painter.drawRect(QRectF(15, 4, 2, 24));
    return image;
}
