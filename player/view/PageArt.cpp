/*
 * Renders page images and paints onto caller-supplied painters: paper pages with a fitted picture,
 * a blurred-cover variant, a dark card listing an SWF header's facts, a dashed note for a page
 * that cannot be shown, a soft drop shadow and a stage backdrop. The image builders start from
 * blankPage(), which fills an RGB32 image of at least 1×1 with paper(), then paint onto it. The
 * painting helpers save and restore the painter around the pen, brush and hints they change. Every
 * size in the card and the note scales from one length taken from the page rectangle, so they keep
 * their proportions at any page size.
 */
#include "player/view/PageArt.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// Card palette: dark body, accent for the play badge, light text for titles and values, dim text
// for labels and the file name.
const QColor kCardColor(0x24, 0x27, 0x2e);
const QColor kCardAccent(0xf2, 0xb1, 0x4c);
const QColor kCardText(0xee, 0xee, 0xea);
const QColor kCardDim(0x9a, 0x9f, 0xa8);

QImage blankPage(const QSize &pageSize)
{
    // expandedTo(1, 1) keeps an empty or negative size from making a null image; an empty request
    // gives a 1×1 paper page.
    QImage page(pageSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    page.fill(PageArt::paper());
    return page;
}

// 'C' and 'Z' are the signature bytes of zlib- and LZMA-compressed SWF files; any other byte shows
// the third label.
QString compressionName(char compression)
{
    switch (compression) {
    case 'C':
        return QStringLiteral("zlib");
    case 'Z':
        return QStringLiteral("LZMA");
    default:
        return QStringLiteral("无");
    }
}

QString number(double value)
{
    // The C locale keeps a dot as the decimal separator; 'g' with 4 significant digits shows 550
    // as 550 and 24.5 as 24.5.
    return QLocale::c().toString(value, 'g', 4);
}

QList<QPair<QString, QString>> movieFacts(const SwfHeader &movie)
{
    // Facts the header lacks show as a dash: a version of 0 or less, or all three frame rows when
    // hasFrameFacts is false.
    const QString unknown = QStringLiteral("—");
    return {
        { QStringLiteral("版本"), movie.version > 0 ? QString::number(movie.version) : unknown },
        { QStringLiteral("画面"),
          movie.hasFrameFacts ? number(movie.width) + QStringLiteral(" × ") + number(movie.height) : unknown },
        { QStringLiteral("帧频"), movie.hasFrameFacts ? number(movie.frameRate) + QStringLiteral(" fps") : unknown },
        { QStringLiteral("帧数"), movie.hasFrameFacts ? QString::number(movie.frameCount) : unknown },
        { QStringLiteral("压缩"), compressionName(movie.compression) },
    };
}

void paintPlayBadge(QPainter &painter, const QPointF &centre, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCardAccent);
    painter.drawEllipse(centre, radius, radius);
    QPainterPath triangle;
    // With radius 10, side is 9 and the points sit at x −3.15 and +4.95, y ±4.5; the triangle's
    // centroid lies at −0.05·side, close to the disc's centre.
    const double side = radius * 0.9;
    triangle.moveTo(centre + QPointF(-side * 0.35, -side * 0.5));
    triangle.lineTo(centre + QPointF(side * 0.55, 0));
    triangle.lineTo(centre + QPointF(-side * 0.35, side * 0.5));
    triangle.closeSubpath();
    painter.setBrush(kCardColor);
    painter.drawPath(triangle);
}

QFont sized(double pixels, bool bold = false)
{
    QFont font;
    // Pixel sizes are rounded and never go below 6, so tiny pages still get a legible font: 4.2
    // becomes 6, 10.6 becomes 11.
    font.setPixelSize(std::max(6, int(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

} // namespace

QColor PageArt::paper()
{
    return QColor(0xfb, 0xfa, 0xf6);
}

QImage PageArt::pictureOnPaper(const QImage &picture, const QSize &pageSize)
{
    QImage page = blankPage(pageSize);
    if (picture.isNull())
        return page;
    // The page is at least 1×1 after blankPage(), so pageAspect never divides by zero.
    const double pageAspect = double(page.width()) / page.height();
    const double pictureAspect = double(picture.width()) / picture.height();
    QRectF target(QPointF(0, 0), QSizeF(page.size()));
    // Proportions are compared as a ratio: on an 800×600 page (1.333) a 1.36 picture differs by
    // about 2% and is stretched over the whole page, while a 1.5 picture differs by 12.5% and is
    // letterboxed.
    if (std::abs(pictureAspect / pageAspect - 1) > kFillTolerance) {
        // KeepAspectRatio gives the largest size fitting inside the page; centring splits the
        // spare width or height evenly on both sides.
        const QSizeF size = QSizeF(picture.size()).scaled(QSizeF(page.size()), Qt::KeepAspectRatio);
        target = QRectF(QPointF((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size);
    }
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return page;
}

QImage PageArt::pictureOnBlur(const QImage &picture, const QSize &pageSize)
{
    if (picture.isNull())
        return blankPage(pageSize);
    const double pageAspect = double(pageSize.width()) / pageSize.height();
    const double pictureAspect = double(picture.width()) / picture.height();
    // Near-matching proportions need no wash: the plain paper page already covers edge to edge.
    if (std::abs(pictureAspect / pageAspect - 1) <= kFillTolerance)
        return pictureOnPaper(picture, pageSize);
    // The picture itself, shrunk to a few pixels and stretched back: a soft wash of its
    // colours fills the page around it.
    const QImage tiny
        = picture.scaled(kBlurCells, kBlurCells, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // KeepAspectRatioByExpanding makes the tiny image at least 12 pixels on both sides; stretched
    // back to pageSize with proportions ignored, those few pixels become smooth colour fields,
    // converted to the same RGB32 format as blankPage().
    QImage page
        = tiny.scaled(pageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&page);
    // A translucent black veil (alpha 60 of 255) darkens the wash so the sharp picture stands out
    // against it.
    painter.fillRect(page.rect(), QColor(0, 0, 0, 60));
    const QSizeF size = QSizeF(picture.size()).scaled(QSizeF(page.size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size);
    // The shadow blur is 3% of the shorter side, 18 pixels on an 800×600 page; it is painted
    // before the picture, which then covers its inside.
    paintSoftShadow(painter, target, std::min(page.width(), page.height()) * 0.03);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return page;
}

void PageArt::paintMovieCard(QPainter &painter, const QRectF &page, const SwfHeader &movie, const QString &fileName)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Card width is 78% of the page width but at most 90% of its height; with five facts the
    // height is 0.42·width plus five lines of 0.085·width, 0.845·width in all, 507 for a 600-wide
    // card.
    const double width = std::min(page.width() * 0.78, page.height() * 0.9);
    const QList<QPair<QString, QString>> facts = movieFacts(movie);
    const double line = width * 0.085;
    const double height = width * 0.42 + line * facts.size();
    const QRectF card(page.center() - QPointF(width / 2, height / 2), QSizeF(width, height));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    // The shadow is the same rounded rectangle shifted down by 1.5% of the width and drawn first
    // in translucent black.
    painter.drawRoundedRect(card.translated(0, width * 0.015), width * 0.05, width * 0.05);
    painter.setBrush(kCardColor);
    painter.drawRoundedRect(card, width * 0.05, width * 0.05);

    const double pad = width * 0.08;
    const double badge = width * 0.075;
    // The badge's centre sits pad + badge in from the top-left corner, so the disc of radius badge
    // just touches the padding lines.
    paintPlayBadge(painter, card.topLeft() + QPointF(pad + badge, pad + badge), badge);

    // The title box starts right of the badge (its diameter plus 1.4 pads) and ends 1.2 pads short
    // of the card's right edge.
    const QRectF titleRect(card.left() + pad * 1.4 + badge * 2, card.top() + pad * 0.75,
                           card.width() - pad * 2.6 - badge * 2, badge * 1.2);
    painter.setPen(kCardText);
    painter.setFont(sized(width * 0.075, true));
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Flash 动画"));
    painter.setPen(kCardDim);
    painter.setFont(sized(width * 0.052));
    // The file name sits one badge-height below the title and is elided in the middle, so both its
    // start and its end stay visible.
    const QRectF nameRect = titleRect.translated(0, badge * 1.05);
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(fileName, Qt::ElideMiddle, int(nameRect.width())));

    // Rows begin below the header block; the divider lies 0.35 of a line above the first row.
    double y = card.top() + pad * 1.5 + badge * 2.2;
    painter.setPen(QPen(QColor(255, 255, 255, 30), 1));
    painter.drawLine(QPointF(card.left() + pad, y - line * 0.35), QPointF(card.right() - pad, y - line * 0.35));
    painter.setFont(sized(width * 0.056));
    // Each row draws label and value into the same rectangle: the label left-aligned in dim text,
    // the value right-aligned in light text.
    for (const auto &[label, value] : facts) {
        const QRectF row(card.left() + pad, y, card.width() - 2 * pad, line);
        painter.setPen(kCardDim);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, label);
        painter.setPen(kCardText);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, value);
        y += line;
    }
    painter.restore();
}

void PageArt::paintUnavailable(QPainter &painter, const QRectF &page, const QString &fileName)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The note scales from the shorter side: a dashed outline 0.32 by 0.4 of it centred on the
    // page, with the message and the file name below.
    const double unit = std::min(page.width(), page.height());
    const QPointF centre = page.center();
    painter.setPen(QPen(QColor(0xc9, 0xc6, 0xbd), unit * 0.012, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(centre - QPointF(unit * 0.16, unit * 0.2), QSizeF(unit * 0.32, unit * 0.4)),
                            unit * 0.02, unit * 0.02);
    painter.setPen(QColor(0x9a, 0x96, 0x8c));
    painter.setFont(sized(unit * 0.05));
    painter.drawText(QRectF(page.left(), centre.y() + unit * 0.24, page.width(), unit * 0.08), Qt::AlignCenter,
                     QStringLiteral("此页无法显示"));
    // An empty file name skips the second line; a long one is elided in the middle to 80% of the
    // page width.
    if (!fileName.isEmpty()) {
        painter.setFont(sized(unit * 0.035));
        painter.drawText(QRectF(page.left(), centre.y() + unit * 0.32, page.width(), unit * 0.06), Qt::AlignCenter,
                         painter.fontMetrics().elidedText(fileName, Qt::ElideMiddle, int(page.width() * 0.8)));
    }
    painter.restore();
}

QImage PageArt::movieCardPage(const QSize &pageSize, const SwfHeader &movie, const QString &fileName)
{
    QImage page = blankPage(pageSize);
    QPainter painter(&page);
    paintMovieCard(painter, QRectF(page.rect()), movie, fileName);
    return page;
}

QImage PageArt::unavailablePage(const QSize &pageSize, const QString &fileName)
{
    QImage page = blankPage(pageSize);
    QPainter painter(&page);
    paintUnavailable(painter, QRectF(page.rect()), fileName);
    return page;
}

QImage PageArt::nonPicturePage(const QSize &pageSize, const LoadedPicture &loaded, const QString &fileName)
{
    // A movie gets the card with its header facts; every other non-picture gets the unavailable
    // note.
    if (loaded.isMovie())
        return movieCardPage(pageSize, loaded.movie, fileName);
    return unavailablePage(pageSize, fileName);
}

void PageArt::paintSoftShadow(QPainter &painter, const QRectF &rect, double blur)
{
    // An empty rectangle or a non-positive blur paints nothing.
    if (rect.isEmpty() || blur <= 0)
        return;
    const QColor dark(0, 0, 0, 110);
    const QColor clear(0, 0, 0, 0);
    // The shadow body is the rectangle moved down by 35% of the blur: with blur 18 the drop is 6.3
    // pixels.
    const double drop = blur * 0.35;
    const QRectF body = rect.translated(0, drop);
    painter.save();
    painter.setPen(Qt::NoPen);
    // The strip the dropped shadow shows below the rectangle itself.
    painter.fillRect(QRectF(body.left(), rect.bottom(), body.width(), drop), dark);
    // Each band fades linearly from dark at the body's edge to clear one blur away, varying only
    // along the gradient's axis.
    auto band = [&](const QRectF &area, const QPointF &from, const QPointF &to) {
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0, dark);
        gradient.setColorAt(1, clear);
        painter.fillRect(area, gradient);
    };
    band(QRectF(body.left(), body.top() - blur, body.width(), blur), QPointF(0, body.top()),
         QPointF(0, body.top() - blur));
    band(QRectF(body.left(), body.bottom(), body.width(), blur), QPointF(0, body.bottom()),
         QPointF(0, body.bottom() + blur));
    band(QRectF(body.left() - blur, body.top(), blur, body.height()), QPointF(body.left(), 0),
         QPointF(body.left() - blur, 0));
    band(QRectF(body.right(), body.top(), blur, body.height()), QPointF(body.right(), 0),
         QPointF(body.right() + blur, 0));
    // Each corner square fades radially from the corner outward; x and y pick the blur-sized
    // square lying outside the body at that corner.
    for (const QPointF &corner : { body.topLeft(), body.topRight(), body.bottomLeft(), body.bottomRight() }) {
        QRadialGradient gradient(corner, blur);
        gradient.setColorAt(0, dark);
        gradient.setColorAt(1, clear);
        const double x = corner.x() == body.left() ? corner.x() - blur : corner.x();
        const double y = corner.y() == body.top() ? corner.y() - blur : corner.y();
        painter.fillRect(QRectF(x, y, blur, blur), gradient);
    }
    painter.restore();
}

void PageArt::paintStage(QPainter &painter, const QRectF &area)
{
    // The light's centre is 30% of the height from the top with a radius of 0.9 of the larger
    // side, fading from slate grey to near black.
    QRadialGradient light(area.center().x(), area.top() + area.height() * 0.3,
                          std::max(area.width(), area.height()) * 0.9);
    light.setColorAt(0, QColor(0x4b, 0x52, 0x5f));
    light.setColorAt(1, QColor(0x1a, 0x1d, 0x23));
    painter.fillRect(area, light);
}
