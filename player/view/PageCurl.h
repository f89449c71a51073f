#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QTransform>

// The geometry of one soft page being turned over, in the frame of the page it lifts
// from: origin at the top of the spine, x to the right, y down, the page spanning
// [0, W] x [0, H]. The outer corner C = (W, 0), or (W, H) for a bottom corner, has been
// pulled to the point P. The fold is the perpendicular bisector of C and P; the part of the
// page on C's side of it (under) is lifted and shows the page beneath, and lands reflected
// across the fold (back), showing the reverse of the sheet.
struct PageCurl {
    bool folded = false; // false when P is at C: the page lies flat
    QPointF corner; // C
    QPointF point; // P, clamped so the paper does not stretch
    QPointF normal; // unit vector from P towards C, across the fold
    QPointF foldMiddle; // the midpoint of C and P, on the fold line
    QPolygonF under; // the lifted part of the page: where the page beneath shows
    QPolygonF back; // the same part reflected across the fold: the reverse
    QTransform reflection; // across the fold line
    double progress = 0; // 0 lying flat, 1 turned over completely

    // Keeps P within reach of the spine, as a sheet of paper fixed there would.
    static QPointF clampPoint(const QPointF &point, const QSizeF &page, bool bottomCorner);
    static PageCurl compute(const QPointF &point, const QSizeF &page, bool bottomCorner);

    // Where a picture of the reverse side lands: the transform from the page rectangle's
    // own coordinates ((0,0) .. (W,H), drawn unmirrored as it lies after the turn on the
    // other side of the spine) to the frame, for this curl.
    QTransform backPlacement(const QSizeF &page) const;

    // The part of polygon whose points X satisfy (X - origin) . direction >= 0.
    static QPolygonF clipToHalfPlane(const QPolygonF &polygon, const QPointF &origin, const QPointF &direction);
};
