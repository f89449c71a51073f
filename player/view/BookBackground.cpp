#include "player/view/BookBackground.h"

#include "player/view/PictureLoader.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

void BookBackground::setSource(const QString &path)
{
    m_path = path;
    m_pictureSize = path.isEmpty() ? QSize() : PictureLoader::pictureSize(path);
    m_picture = QImage();
    m_cache = QImage();
}

void BookBackground::decodeFor(const QSize &pixels)
{
    // Covering the view. JPEG decoders shrink by halves almost for free, so the picture is
    // decoded at the smallest such size that still covers the view, and scaled while drawn;
    // it is decoded again only when the view outgrows it.
    const QSize needed
        = m_pictureSize.scaled(pixels, Qt::KeepAspectRatioByExpanding).boundedTo(QSize(kMaxSide, kMaxSide));
    int reduction = 1;
    while (reduction < kMaxReduction && m_pictureSize.width() / (reduction * 2) >= needed.width()
           && m_pictureSize.height() / (reduction * 2) >= needed.height())
        reduction *= 2;
    const QSize wanted = m_pictureSize / reduction;
    if (m_picture.width() >= std::min(needed.width(), wanted.width()))
        return;
    const LoadedPicture loaded = PictureLoader::load(m_path, wanted);
    m_picture = loaded.image;
    if (!loaded.isPicture())
        m_pictureSize = QSize();
}

const QImage &BookBackground::image(const QSize &size, qreal ratio)
{
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (m_cache.size() == pixels)
        return m_cache;
    if (m_pictureSize.isValid())
        decodeFor(pixels);
    m_cache = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_cache.setDevicePixelRatio(ratio);
    QPainter painter(&m_cache);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    if (m_picture.isNull()) {
        QRadialGradient gradient(area.center() - QPointF(0, area.height() * 0.2),
                                 std::max(area.width(), area.height()));
        gradient.setColorAt(0, QColor(0x4a, 0x51, 0x5e));
        gradient.setColorAt(1, QColor(0x17, 0x1a, 0x20));
        painter.fillRect(area, gradient);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF cover = QSizeF(m_picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(area.center() - QPointF(cover.width(), cover.height()) / 2, cover), m_picture);
    }
    // A soft vignette lifts the book off the background; made small and stretched, as a
    // radial gradient over the whole view costs as much as the rest of the first frame.
    QImage vignette(kVignetteSize, kVignetteSize, QImage::Format_ARGB32_Premultiplied);
    vignette.fill(Qt::transparent);
    {
        QPainter small(&vignette);
        QRadialGradient gradient(QPointF(kVignetteSize, kVignetteSize) / 2.0, kVignetteSize * M_SQRT1_2);
        gradient.setColorAt(0.55, QColor(0, 0, 0, 0));
        gradient.setColorAt(1, QColor(0, 0, 0, 120));
        small.fillRect(vignette.rect(), gradient);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, vignette);
    return m_cache;
}
