/*
 * Paints one BookFrame with the painter's origin moved to the top of the spine, so the right page
 * spans x from 0 to the page width and the left page the same width on the negative side. paint()
 * first lays a soft shadow under the pages at rest and stacked paper edges. It then draws either
 * the plain spread, a curling turn built from the polygons PageCurl::compute returns, or a hard
 * turn that swings the sheet about the spine in perspective. progress() turns the pulled corner
 * into a 0 to 1 fraction, which the hard turn maps to an angle. extent() unions the same
 * rectangles plus the shadow blur, so a view can repaint only that area.
 */
#include "player/view/BookRenderer.h"

#include "player/view/PageArt.h"
#include "player/view/PageCurl.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// paint() and extent() both derive the blur from this, so the repaint area always reaches as far
// as the shadow.
constexpr double kShadowBlurFraction = 0.045; // of the page height
constexpr double kSpineShadowFraction = 0.1; // of the page width
constexpr double kSpineShadowStrength = 0.55;
constexpr double kMaxOuterShadow = 0.5;
constexpr double kMaxInnerShadow = 0.42;
constexpr double kMaxShadowFraction = 0.33; // of the page width
// The outer edge of a swung sheet is scaled by eye / (eye - depth). For a 400 by 600 page, eye is
// 2400; upright, the depth is 400, so the scale is 2400 / 2000 = 1.2. A smaller factor exaggerates
// the perspective.
constexpr double kEyeDistanceFactor = 4.0; // perspective of swinging covers
constexpr int kMaxEdges = 4;
constexpr int kPagesPerEdge = 6;

// The left page lies on the negative side of the spine, so its rectangle starts at minus one page
// width.
QRectF leftRect(const QSizeF &page)
{
    return { QPointF(-page.width(), 0), page };
}
QRectF rightRect(const QSizeF &page)
{
    return { QPointF(0, 0), page };
}

// Maps image pixels to page units. Callers use it only for non-null images, whose width and height
// are non-zero.
QTransform imageToPage(const QImage &image, const QSizeF &page)
{
    return QTransform::fromScale(page.width() / image.width(), page.height() / image.height());
}

// A missing face paints nothing and leaves the background showing. A face with no picture shows
// plain paper.
void drawFace(QPainter &painter, const PageFace &face, const QRectF &rect)
{
    if (!face.exists)
        return;
    if (face.image.isNull())
        painter.fillRect(rect, PageArt::paper());
    else
        painter.drawImage(rect, face.image);
}

// Fills polygon with the face's picture placed by placement (page units to frame).
void fillFace(QPainter &painter, const PageFace &face, const QPolygonF &polygon, const QTransform &placement,
              const QSizeF &page)
{
    // Fewer than three points enclose no area; for example, a clip may have removed the whole
    // polygon.
    if (polygon.size() < 3)
        return;
    QBrush brush(PageArt::paper());
    if (!face.image.isNull()) {
        brush = QBrush(face.image);
        // Qt applies the left factor first: image pixels go to page units, then through placement
        // into the frame. Images of any size therefore fill exactly one page.
        brush.setTransform(imageToPage(face.image, page) * placement);
    }
    // There is no outline; antialiasing alone smooths the polygon's edges.
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPolygon(polygon);
}

void paintEdges(QPainter &painter, const QRectF &page, int pages, bool onLeft)
{
    // Rounds up, one strip per six pages, capped at four. For example, 13 pages give (13 + 5) / 6
    // = 3 strips, and 30 pages give 5, capped to 4.
    const int edges = std::min(kMaxEdges, (pages + kPagesPerEdge - 1) / kPagesPerEdge);
    // Each strip is 1.4 wide, and strip 1 sits flush against the page. Further-out strips are
    // inset 0.8 more at top and bottom and are 10 darker per channel, so the stack reads as
    // receding paper.
    for (int i = edges; i >= 1; --i) {
        const double inset = i * 0.8;
        const double x = onLeft ? page.left() - i * 1.4 : page.right() + i * 1.4 - 1.4;
        painter.fillRect(QRectF(x, page.top() + inset, 1.4, page.height() - 2 * inset),
                         QColor(0xe2 - i * 10, 0xdf - i * 10, 0xd6 - i * 10));
    }
}

void paintSpineShadow(QPainter &painter, const QSizeF &page, double strength)
{
    // The band is 10% of the page width, centred on the spine. Its darkest stop at 0.5, with a dip
    // just before it, reads as the crease. Alphas scale by strength; at 0.55, the centre stop is
    // 255 × 0.5 × 0.55 ≈ 70.
    const double width = page.width() * kSpineShadowFraction;
    QLinearGradient gradient(-width / 2, 0, width / 2, 0);
    const struct {
        double at;
        double alpha;
    } stops[] = { { 0, 0 }, { 0.4, 0.2 }, { 0.49, 0.1 }, { 0.5, 0.5 }, { 0.51, 0.4 }, { 1, 0 } };
    for (const auto &stop : stops)
        gradient.setColorAt(stop.at, QColor(0, 0, 0, int(255 * stop.alpha * strength)));
    painter.fillRect(QRectF(-width / 2, 0, width, page.height()), gradient);
}

// Used only when a single page is shown. The band is 1/25 of the page width, fading right from
// alpha 46 at the spine.
void paintBindingShadow(QPainter &painter, const QSizeF &page)
{
    const double width = page.width() / 25;
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, QColor(0, 0, 0, 46));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(0, 0, width, page.height()), gradient);
}

// The band of polygon within width of the fold, on the side direction points to, filled
// with a gradient across the fold.
void paintFoldShadow(QPainter &painter, const QPolygonF &polygon, const QPointF &fold, const QPointF &direction,
                     double width, const QGradientStops &stops)
{
    // A band narrower than half a pixel would not show.
    if (width < 0.5 || polygon.size() < 3)
        return;
    // The first clip keeps the side of the fold that direction points to. The second cuts that
    // part back at width from the fold, leaving a strip along it.
    QPolygonF band = PageCurl::clipToHalfPlane(polygon, fold, direction);
    band = PageCurl::clipToHalfPlane(band, fold + direction * width, -direction);
    if (band.size() < 3)
        return;
    QLinearGradient gradient(fold, fold + direction * width);
    gradient.setStops(stops);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPolygon(band);
}

void paintSoftTurn(QPainter &painter, const BookFrame &frame, const PageCurl &curl)
{
    const QSizeF page = frame.geometry.page;
    drawFace(painter, frame.left, leftRect(page));
    // An unfolded curl means nothing has lifted yet, so the right page is drawn flat.
    if (!curl.folded) {
        drawFace(painter, frame.right, rightRect(page));
        return;
    }
    const double progress = curl.progress;
    // Shadows widen as the sheet turns, up to a third of the page: wider bands cost more
    // than they show.
    const double shadowWidth = page.width() * std::min(kMaxShadowFraction, 0.75 * std::max(progress, 0.05));
    // When a page lies beneath, the whole right page is drawn and the lifted region is overdrawn.
    // Without one, only the still-flat part may be drawn, or the lifted region would show the old
    // page.
    if (frame.nextRight.exists) {
        // The whole front first (a plain copy), then the page beneath over the lifted part.
        drawFace(painter, frame.right, rightRect(page));
        fillFace(painter, frame.nextRight, curl.under, QTransform(), page);
        // Fades from 0.5 at the start of the turn to 0 when fully over.
        const double alpha = kMaxOuterShadow * (1 - progress);
        paintFoldShadow(painter, curl.under, curl.foldMiddle, curl.normal, shadowWidth,
                        { { 0, QColor(0, 0, 0, int(255 * alpha)) }, { 1, QColor(0, 0, 0, 0) } });
    } else if (frame.right.exists) {
        // Nothing beneath: only the part still lying flat is drawn.
        const QPolygonF pageRect(rightRect(page));
        fillFace(painter, frame.right, PageCurl::clipToHalfPlane(pageRect, curl.foldMiddle, -curl.normal), QTransform(),
                 page);
    }
    // Drawn after the page beneath but before the reverse of the sheet, so the turning sheet
    // covers the spine shadow.
    if (!frame.geometry.singlePage && frame.left.exists && frame.right.exists)
        paintSpineShadow(painter, page, kSpineShadowStrength);
    else if (frame.geometry.singlePage)
        paintBindingShadow(painter, page);

    // The back of the turning sheet shows the left page of the higher spread, placed by the curl.
    fillFace(painter, frame.nextLeft, curl.back, curl.backPlacement(page), page);
    // The reverse: a dark crease, a lighter band, then a darker band fading out, which
    // reads as the curve of the paper.
    const double alpha = kMaxInnerShadow * (1 - progress) + 0.08;
    paintFoldShadow(painter, curl.back, curl.foldMiddle, -curl.normal, shadowWidth * 0.75,
                    { { 0, QColor(0, 0, 0, int(255 * alpha)) },
                      { 0.1, QColor(0, 0, 0, 13) },
                      { 0.3, QColor(0, 0, 0, int(255 * alpha * 0.7)) },
                      { 1, QColor(0, 0, 0, 0) } });
}

// The sheet swung by angle about the spine (0 lying on the right, pi on the left), its
// near edge towards the viewer: the four corners of a page as seen, spine corners first.
QPolygonF swungQuad(const QSizeF &page, double angle)
{
    // sin(angle) brings the outer edge towards the eye, and cos(angle) turns negative past
    // upright, moving the sheet onto the left side. The outer edge is stretched vertically about
    // the page's middle.
    const double eye = kEyeDistanceFactor * std::max(page.width(), page.height());
    const double depth = page.width() * std::sin(angle);
    const double scale = eye / (eye - depth);
    const double outerX = page.width() * std::cos(angle) * scale;
    const double middle = page.height() / 2;
    return QPolygonF({ QPointF(0, 0), QPointF(outerX, middle - middle * scale),
                       QPointF(outerX, middle + middle * scale), QPointF(0, page.height()) });
}

void paintSwungFace(QPainter &painter, const PageFace &face, const QSizeF &page, double angle, bool rightSide)
{
    const QPolygonF quad = swungQuad(page, angle);
    // Near upright, outerX is near 0 and the sheet is seen edge-on, so there is nothing to paint.
    if (std::abs(quad[1].x()) < 0.5)
        return;
    // Page corners in the order of the quad: spine top, outer top, outer bottom, spine bottom.
    const double w = page.width();
    const double h = page.height();
    // On the left side, the page's right edge meets the spine, so the source corners are mirrored
    // and the picture is not drawn reversed.
    const QPolygonF source = rightSide ? QPolygonF({ QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h) })
                                       : QPolygonF({ QPointF(w, 0), QPointF(0, 0), QPointF(0, h), QPointF(w, h) });
    QTransform placement;
    // A degenerate quad has no mapping; the face is skipped.
    if (!QTransform::quadToQuad(source, quad, placement))
        return;
    fillFace(painter, face, quad, placement, page);
    // The sheet darkens as it faces away from flat, up to alpha 0.32 × 255 ≈ 81 when upright.
    const double shade = 0.32 * std::abs(std::sin(angle));
    painter.setBrush(QColor(0, 0, 0, int(255 * shade)));
    painter.drawPolygon(quad);

    // The shadow the upright sheet casts on the page beside its foot.
    const double reach = page.width() * 0.3 * std::abs(std::sin(angle));
    const double footX = quad[1].x();
    const double direction = rightSide ? 1 : -1;
    QLinearGradient gradient(footX, 0, footX + direction * reach, 0);
    gradient.setColorAt(0, QColor(0, 0, 0, int(255 * 0.28 * std::abs(std::sin(angle)))));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    const double left = std::min(footX, footX + direction * reach);
    const QRectF onPage = QRectF(left, 0, reach, h).intersected(rightSide ? rightRect(page) : leftRect(page));
    painter.fillRect(onPage, gradient);
}

void paintHardTurn(QPainter &painter, const BookFrame &frame, double progress)
{
    const QSizeF page = frame.geometry.page;
    // Progress 0 lies on the right, 0.5 stands upright, and 1 lies on the left.
    const double angle = M_PI * progress;
    drawFace(painter, frame.left, leftRect(page));
    drawFace(painter, frame.nextRight, rightRect(page));
    // A side counts as covered if a page lies there or the swinging sheet has passed upright onto
    // it. The spine shadow is drawn only when both sides are covered.
    const bool leftShown = frame.left.exists || angle > M_PI / 2;
    const bool rightShown = frame.nextRight.exists || angle < M_PI / 2;
    if (!frame.geometry.singlePage && leftShown && rightShown)
        paintSpineShadow(painter, page, kSpineShadowStrength);
    // Before upright, the front of the lower spread's right page faces the viewer; after it, the
    // reverse shows, which is the higher spread's left page.
    if (angle < M_PI / 2)
        paintSwungFace(painter, frame.right, page, angle, true);
    else
        paintSwungFace(painter, frame.nextLeft, page, angle, false);
}

// Only pages at rest count here; with a single page, the left side is ignored. It returns a null
// rectangle when neither side has a page.
QRectF staticBook(const BookFrame &frame)
{
    const QSizeF page = frame.geometry.page;
    QRectF book;
    if (frame.left.exists && !frame.geometry.singlePage)
        book = book.united(leftRect(page));
    if (frame.right.exists)
        book = book.united(rightRect(page));
    return book;
}

} // namespace

double BookRenderer::progress(const BookFrame &frame)
{
    // Without a turn or geometry, nothing is turning. For a width of 400, x = 400 gives 0, x = 0
    // gives 0.5 and x = −400 gives 1; points beyond these are clamped.
    if (!frame.turn || frame.geometry.isEmpty())
        return 0;
    const double width = frame.geometry.page.width();
    return std::clamp((width - frame.turn->point.x()) / (2 * width), 0.0, 1.0);
}

void BookRenderer::paint(QPainter &painter, const BookFrame &frame)
{
    const BookGeometry &geometry = frame.geometry;
    if (geometry.isEmpty())
        return;
    // The translation and render hints stay inside save and restore, so the caller's painter is
    // left as it was.
    painter.save();
    painter.translate(geometry.spineTop);
    painter.setRenderHint(QPainter::Antialiasing);
    // Sampling is filtered only at rest, matching the moving flag in BookFrame.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !frame.moving);
    const QSizeF page = geometry.page;

    // The shadow and edges come first so the pages cover them.
    PageArt::paintSoftShadow(painter, staticBook(frame), page.height() * kShadowBlurFraction);
    if (frame.left.exists && !geometry.singlePage)
        paintEdges(painter, leftRect(page), frame.edgesLeft, true);
    if (frame.right.exists)
        paintEdges(painter, rightRect(page), frame.edgesRight, false);

    // At rest, a single page gets the binding shadow, and a spread gets the spine shadow only when
    // both pages exist.
    if (!frame.turn) {
        drawFace(painter, frame.left, leftRect(page));
        drawFace(painter, frame.right, rightRect(page));
        if (geometry.singlePage)
            paintBindingShadow(painter, page);
        else if (frame.left.exists && frame.right.exists)
            paintSpineShadow(painter, page, kSpineShadowStrength);
    } else if (frame.turn->hard) {
        paintHardTurn(painter, frame, progress(frame));
    } else {
        paintSoftTurn(painter, frame, PageCurl::compute(frame.turn->point, page, frame.turn->bottomCorner));
    }
    painter.restore();
}

QRectF BookRenderer::extent(const BookFrame &frame)
{
    const BookGeometry &geometry = frame.geometry;
    if (geometry.isEmpty())
        return QRectF();
    const QSizeF page = geometry.page;
    // For a hard turn on a 400 by 600 page: eye is 2400, tallest is 600 × 2400 / 2000 = 720, and
    // top is −60. The rectangle spans both sides because the sheet swings across.
    QRectF area = geometry.singlePage ? rightRect(page) : leftRect(page).united(rightRect(page));
    if (frame.turn) {
        if (frame.turn->hard) {
            // The swinging sheet is tallest when it stands upright, nearest to the eye.
            const double eye = kEyeDistanceFactor * std::max(page.width(), page.height());
            const double tallest = page.height() * eye / (eye - page.width());
            const double top = (page.height() - tallest) / 2;
            area = area.united(QRectF(-page.width(), top, 2 * page.width(), tallest));
        } else {
            const PageCurl curl = PageCurl::compute(frame.turn->point, page, frame.turn->bottomCorner);
            // The reverse of a curling sheet can reach beyond the pages' rectangle.
            area = area.united(curl.back.boundingRect());
        }
    }
    const double blur = page.height() * kShadowBlurFraction;
    // Horizontally, it adds the blur plus room for four paper-edge strips (4 × 1.4 < 8), and half
    // a blur more at the bottom. It is then moved into view coordinates, as paint() translates by
    // spineTop.
    return area.adjusted(-blur - kMaxEdges * 2, -blur, blur + kMaxEdges * 2, blur * 1.5).translated(geometry.spineTop);
}
