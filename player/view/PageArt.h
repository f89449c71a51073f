#pragma once

#include "player/core/SwfHeader.h"
#include "player/view/PictureLoader.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// How pages look: paper, pictures laid on it, the card standing for a Flash movie and the
// note on a page that cannot be shown. Pictures on paper can be made on any thread; the
// cards and notes draw text and belong to the GUI thread.
class PageArt
{
public:
    static QColor paper();

    // A page of exactly pageSize: the picture fitted in the middle of the paper. A picture
    // whose proportions differ by less than kFillTolerance covers the whole page.
    static QImage pictureOnPaper(const QImage &picture, const QSize &pageSize);
    static constexpr double kFillTolerance = 0.03;
    // The same for a cover: around a picture of other proportions lies a blurred wash of
    // its own colours instead of paper, as on a printed cover.
    static QImage pictureOnBlur(const QImage &picture, const QSize &pageSize);
    static constexpr int kBlurCells = 12;

    static void paintMovieCard(QPainter &painter, const QRectF &page, const SwfHeader &movie, const QString &fileName);
    static void paintUnavailable(QPainter &painter, const QRectF &page, const QString &fileName);

    // A soft shadow around rect, falling a little downwards; the inside is left alone.
    static void paintSoftShadow(QPainter &painter, const QRectF &rect, double blur);
    // The dark backdrop the single-page scenes stand on.
    static void paintStage(QPainter &painter, const QRectF &area);

    static QImage movieCardPage(const QSize &pageSize, const SwfHeader &movie, const QString &fileName);
    static QImage unavailablePage(const QSize &pageSize, const QString &fileName);
    // The page for a file that held no picture: its movie card, or the unavailable note.
    static QImage nonPicturePage(const QSize &pageSize, const LoadedPicture &loaded, const QString &fileName);
};
