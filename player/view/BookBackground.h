#pragma once

#include <QImage>
#include <QString>

// What lies behind the book: the magazine's background picture covering the view (or a
// quiet gradient without one), under a soft vignette. Made once per view size, opaque, so
// painting it is a plain copy.
class BookBackground
{
public:
    static constexpr int kMaxSide = 2560;
    static constexpr int kMaxReduction = 8;
    static constexpr int kVignetteSize = 64;

    // The picture is decoded when first needed, at the size the view needs then.
    void setSource(const QString &path);

    // The background for a view of size (device independent pixels) at ratio.
    const QImage &image(const QSize &size, qreal ratio);

private:
    void decodeFor(const QSize &pixels);

    QString m_path;
    QSize m_pictureSize; // as the file declares it; invalid without a usable picture
    QImage m_picture;
    QImage m_cache;
};
