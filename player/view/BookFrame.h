#pragma once

#include "player/core/BookGeometry.h"

#include <QImage>
#include <QPointF>

#include <optional>

// One side of a spread as the renderer sees it.
struct PageFace {
    bool exists = false; // a page stands on that side
    QImage image; // its picture at page size; null paints plain paper
};

// A sheet being turned from one spread (lower) to another (higher). point is the pulled
// corner in the frame of the right page (origin at the top of the spine, pixels): at the
// outer corner of the right page nothing has turned, at the mirrored corner on the left
// the sheet lies turned over completely.
struct BookTurn {
    bool bottomCorner = true;
    bool hard = false; // covers turn stiffly about the spine instead of curling
    QPointF point;
};

// Everything one painted frame of the book needs.
struct BookFrame {
    BookGeometry geometry;
    PageFace left; // the spread shown, or the lower spread of a turn
    PageFace right;
    std::optional<BookTurn> turn;
    PageFace nextLeft; // the higher spread of a turn
    PageFace nextRight;
    int edgesLeft = 0; // pages lying under each side, drawn as paper edges
    int edgesRight = 0;
    // The sheet is on the move: pictures drawn turned or scaled are sampled from their
    // nearest pixel, several times faster than filtering, which the eye cannot tell apart
    // while the sheet moves. A sheet at rest is drawn filtered.
    bool moving = false;
};
