/*
 * Computes the fold of a page being turned from where its corner is dragged. compute() clamps the
 * dragged point, takes the fold as the perpendicular bisector of corner and point, clips the page
 * rectangle to the corner's side with clipToHalfPlane() and mirrors that piece across the fold
 * with a reflection transform. backPlacement() composes that reflection with a horizontal flip, so
 * a picture of the reverse side can be drawn straight into the mirrored region.
 */
#include "player/view/PageCurl.h"

#include <QLineF>

#include <cmath>

namespace {

constexpr double kFlatDistance = 1e-3; // relative to the page width: closer to C lies flat

double dot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double length(const QPointF &v)
{
    return std::hypot(v.x(), v.y());
}

QPointF limitToCircle(const QPointF &point, const QPointF &centre, double radius)
{
    const QPointF offset = point - centre;
    const double distance = length(offset);
    // A point inside the circle, or exactly at its centre, is kept; any other moves along its ray
    // onto the rim.
    if (distance <= radius || distance == 0)
        return point;
    return centre + offset * (radius / distance);
}

QTransform reflectionAcross(const QPointF &origin, const QPointF &normal)
{
    // X' = X - 2 ((X - origin) . n) n
    const double nx = normal.x();
    const double ny = normal.y();
    // Expanding the formula gives the linear part I − 2nnᵀ and the translation 2(origin·n)n, which
    // needs a unit normal; with n = (1, 0) and origin (5, 0), x maps to 10 − x.
    const double shift = 2 * dot(origin, normal);
    return QTransform(1 - 2 * nx * nx, -2 * nx * ny, -2 * nx * ny, 1 - 2 * ny * ny, shift * nx, shift * ny);
}

} // namespace

QPointF PageCurl::clampPoint(const QPointF &point, const QSizeF &page, bool bottomCorner)
{
    const double width = page.width();
    const double height = page.height();
    const QPointF sameEdgeSpine(0, bottomCorner ? height : 0);
    const QPointF otherEdgeSpine(0, bottomCorner ? 0 : height);
    // First the corner may reach at most W from the spine end on its own edge, then at most the
    // page diagonal from the other end; together these keep the sheet from stretching.
    QPointF clamped = limitToCircle(point, sameEdgeSpine, width);
    clamped = limitToCircle(clamped, otherEdgeSpine, std::hypot(width, height));
    return clamped;
}

PageCurl PageCurl::compute(const QPointF &rawPoint, const QSizeF &page, bool bottomCorner)
{
    PageCurl curl;
    const double width = page.width();
    curl.corner = QPointF(width, bottomCorner ? page.height() : 0);
    curl.point = clampPoint(rawPoint, page, bottomCorner);
    // Progress grows as P moves left: P at x = W gives 0, at the spine 0.5, at x = −W 1, and it is
    // clamped beyond.
    curl.progress = std::clamp((width - curl.point.x()) / (2 * width), 0.0, 1.0);
    const QPointF towardsCorner = curl.corner - curl.point;
    const double distance = length(towardsCorner);
    // Zero width, or P within 0.1% of the width from C, leaves folded false and the geometry at
    // its defaults.
    if (width <= 0 || distance < kFlatDistance * width)
        return curl;

    curl.normal = towardsCorner / distance;
    curl.foldMiddle = (curl.corner + curl.point) / 2;
    const QPolygonF pageRect(QRectF(QPointF(0, 0), page));
    // under keeps the points X with (X − foldMiddle)·normal ≥ 0, the corner's side of the fold.
    curl.under = clipToHalfPlane(pageRect, curl.foldMiddle, curl.normal);
    // Fewer than three points leave no area to lift, so the page counts as flat.
    if (curl.under.size() < 3)
        return curl;
    curl.reflection = reflectionAcross(curl.foldMiddle, curl.normal);
    curl.back = curl.reflection.map(curl.under);
    curl.folded = true;
    return curl;
}

QTransform PageCurl::backPlacement(const QSizeF &page) const
{
    // Turned over completely, the fold is the spine (x = 0) and the reverse lies mirrored
    // at x -> -x, with its own left edge at -W. A point (u, v) of the reverse picture thus
    // sat at (W - u, v) on the sheet; it now lands wherever the reflection takes that.
    const QTransform onSheet(-1, 0, 0, 1, page.width(), 0);
    // Qt composes transforms left to right: onSheet is applied first, then the reflection.
    return onSheet * reflection;
}

QPolygonF PageCurl::clipToHalfPlane(const QPolygonF &polygon, const QPointF &origin, const QPointF &direction)
{
    QPolygonF clipped;
    const qsizetype count = polygon.size();
    // A polygon repeating its first point as its last drops the repeat, so no zero-length edge is
    // clipped; a QPolygonF made from a QRectF is closed this way.
    if (count > 1 && polygon.first() == polygon.last() && count > 3)
        return clipToHalfPlane(polygon.mid(0, count - 1), origin, direction);
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF current = polygon[i];
        // The modulo wraps the last edge back to the first point.
        const QPointF next = polygon[(i + 1) % count];
        const double currentSide = dot(current - origin, direction);
        const double nextSide = dot(next - origin, direction);
        if (currentSide >= 0)
            clipped.append(current);
        if ((currentSide >= 0) != (nextSide >= 0)) {
            // t is where the signed distance crosses zero along the edge: sides 2 and −6 give t =
            // 0.25.
            const double t = currentSide / (currentSide - nextSide);
            clipped.append(current + (next - current) * t);
        }
    }
    return clipped;
}
