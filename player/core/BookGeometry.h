#pragma once

#include <QRectF>

// Where the book lies in a view: the top of the spine and the size of one page. With two
// pages the left page ends and the right page begins at the spine; a single page begins
// at it.
struct BookGeometry {
    static constexpr double kMarginFraction = 0.04;
    static constexpr double kMinPageAspect = 0.3;
    static constexpr double kMaxPageAspect = 3.0;

    QPointF spineTop;
    QSizeF page;
    bool singlePage = false;

    QRectF leftRect() const { return { spineTop.x() - page.width(), spineTop.y(), page.width(), page.height() }; }
    QRectF rightRect() const { return { spineTop, page }; }
    QRectF bookRect() const { return singlePage ? rightRect() : leftRect().united(rightRect()); }
    bool isEmpty() const { return page.isEmpty(); }

    // The largest book of pages with pageAspect (width / height) that fits in available
    // with a margin, centred.
    static BookGeometry fit(const QRectF &available, double pageAspect, bool singlePage);
};
