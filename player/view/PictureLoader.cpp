/*
 * Reads page files by sniffing their bytes rather than trusting the extension. A Flash movie only
 * has its header parsed; a picture is decoded through QImageReader with the format forced to the
 * sniffed kind. Every size a header declares must pass sizeIsSafe before any pixels are read, and
 * load reports failure through LoadedPicture::error, leaving the image null.
 */
#include "player/view/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

const char *readerFormat(ContentKind kind)
{
    switch (kind) {
    case ContentKind::Jpeg:
        return "jpeg";
    case ContentKind::Png:
        return "png";
    case ContentKind::Bmp:
        return "bmp";
    case ContentKind::Gif:
        return "gif";
    default:
        // Other kinds get an empty format, which lets QImageReader detect the format itself. load
        // and pictureSize only get here with kinds that ContentSniffer::isPicture accepts.
        return "";
    }
}

bool sizeIsSafe(const QSize &size)
{
    // The area is computed in 64 bits so it cannot overflow. For example, 10000x6000 fails on its
    // 60M pixels even though each side is within kMaxSide.
    return size.isValid() && !size.isEmpty() && size.width() <= PictureLoader::kMaxSide
        && size.height() <= PictureLoader::kMaxSide
        && qint64(size.width()) * size.height() <= PictureLoader::kMaxPixels;
}

QSize fitted(const QSize &size, const QSize &within)
{
    // Without a valid box, the picture is decoded at its own size.
    if (!within.isValid() || within.isEmpty())
        return size;
    QSize scaled = size.scaled(within, Qt::KeepAspectRatio);
    // Extreme proportions can round a side to zero; for example, 10000x1 scaled into 100x100 gives
    // 100x0, which becomes 100x1.
    return scaled.expandedTo(QSize(1, 1));
}

} // namespace

ContentKind PictureLoader::sniffFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ContentKind::Unknown;
    return ContentSniffer::sniff(file.read(ContentSniffer::kHeadBytes));
}

QSize PictureLoader::pictureSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    // peek leaves the file position at the start, so the reader still sees the header bytes.
    const ContentKind kind = ContentSniffer::sniff(file.peek(ContentSniffer::kHeadBytes));
    if (!ContentSniffer::isPicture(kind))
        return QSize();
    QImageReader reader(&file, readerFormat(kind));
    const QSize size = reader.size();
    return sizeIsSafe(size) ? size : QSize();
}

LoadedPicture PictureLoader::load(const QString &path, const QSize &fitWithin, Fit fit)
{
    LoadedPicture result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot open %1").arg(path);
        return result;
    }
    result.kind = ContentSniffer::sniff(file.peek(ContentSniffer::kHeadBytes));
    if (result.kind == ContentKind::Swf) {
        // A movie's header error is kept, and isMovie is true only when that error is empty.
        const SwfHeaderResult movie = SwfHeaderReader::read(file.read(SwfHeaderReader::kReadBytes));
        result.movie = movie.header;
        result.error = movie.error;
        return result;
    }
    if (!ContentSniffer::isPicture(result.kind)) {
        result.error = QStringLiteral("%1 holds neither a picture nor a movie").arg(path);
        return result;
    }

    QImageReader reader(&file, readerFormat(result.kind));
    const QSize size = reader.size();
    if (!sizeIsSafe(size)) {
        result.error = QStringLiteral("%1 has no usable picture size").arg(path);
        return result;
    }
    result.originalSize = size;
    QSize target = fitted(size, fitWithin);
    // For example, an 800x600 picture fitted within 2048x2048 would grow to 2048x1536, so
    // ShrinkOnly keeps 800x600.
    if (fit == Fit::ShrinkOnly && (target.width() > size.width() || target.height() > size.height()))
        target = size;
    // A scaled size is set only when it differs, letting decoders that can scale while decoding do
    // so.
    if (target != size)
        reader.setScaledSize(target);
    if (!reader.read(&result.image)) {
        result.error = QStringLiteral("%1: %2").arg(path, reader.errorString());
        // The image is cleared so that isPicture reports false after a failed read.
        result.image = QImage();
    }
    return result;
}
