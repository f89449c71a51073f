/*
 * Fits one or two pages of a clamped aspect ratio into a rectangle inset by a margin, floors the
 * page size to whole pixels and centres the book. An empty rectangle, a non-finite aspect or no
 * room after the margin returns a geometry whose page is empty.
 */
#include "player/core/BookGeometry.h"

#include <algorithm>
#include <cmath>

BookGeometry BookGeometry::fit(const QRectF &available, double pageAspect, bool singlePage)
{
    BookGeometry geometry;
    geometry.singlePage = singlePage;
    if (available.isEmpty() || !std::isfinite(pageAspect))
        return geometry;
    const double aspect = std::clamp(pageAspect, kMinPageAspect, kMaxPageAspect);
    // Example: a 1000x600 view gives a 24-pixel margin and a 952x552 room. Two pages at aspect
    // 0.75 are 414x552, so the book is 828 wide, left is 86 and the spine sits at x 500, top 24.
    const double margin = kMarginFraction * std::min(available.width(), available.height());
    const QRectF room = available.adjusted(margin, margin, -margin, -margin);
    if (room.isEmpty())
        return geometry;
    const double pagesAcross = singlePage ? 1.0 : 2.0;
    double height = room.height();
    double width = height * aspect;
    if (width * pagesAcross > room.width()) {
        width = room.width() / pagesAcross;
        height = width / aspect;
    }
    // Whole pixels keep the page pictures sharp.
    width = std::floor(width);
    height = std::floor(height);
    const double bookWidth = width * pagesAcross;
    const double left = std::round(room.center().x() - bookWidth / 2);
    const double top = std::round(room.center().y() - height / 2);
    geometry.page = QSizeF(width, height);
    geometry.spineTop = QPointF(singlePage ? left : left + width, top);
    return geometry;
}
