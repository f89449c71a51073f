#pragma once

#include "player/core/ContentSniffer.h"
#include "player/core/SwfHeader.h"

#include <QImage>
#include <QString>

// A page or scene file read by its content: a picture (decoded, possibly scaled), the
// header facts of a Flash movie, or the reason it shows neither.
struct LoadedPicture {
    ContentKind kind = ContentKind::Unknown;
    QImage image; // pictures only
    QSize originalSize; // pictures only
    SwfHeader movie; // Swf only
    QString error; // set when the file could not be read or decoded

    bool isPicture() const { return !image.isNull(); }
    bool isMovie() const { return kind == ContentKind::Swf && error.isEmpty(); }
};

// Reads picture and movie files safely from any thread: the kind comes from the bytes,
// sizes are checked against named limits before anything is allocated.
class PictureLoader
{
public:
    static constexpr int kMaxSide = 16384;
    static constexpr qint64 kMaxPixels = 50'000'000;

    enum class Fit { Exactly, ShrinkOnly };

    // fitWithin: when valid, the picture is decoded scaled to the largest size that fits
    // in it with its proportions kept; with ShrinkOnly a smaller picture keeps its size.
    static LoadedPicture load(const QString &path, const QSize &fitWithin = QSize(), Fit fit = Fit::Exactly);

    // The size a picture file declares, read from its header; invalid for anything else.
    static QSize pictureSize(const QString &path);

    // The kind of a file's content; Unknown when it cannot be read.
    static ContentKind sniffFile(const QString &path);
};
