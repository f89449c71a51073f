#pragma once

#include "player/view/BookFrame.h"

#include <QRectF>

class QPainter;

// Paints the book: soft shadow, paper edges, the pages of a spread, and a turning sheet
// either curling (fold line, the reverse of the sheet, shadows on both sides of the fold)
// or, for covers, swinging about the spine in perspective. Polygons are filled with
// image brushes under antialiasing, so fold edges stay smooth. Page images should match
// the page size for the fastest frames; other sizes are scaled.
class BookRenderer
{
public:
    static void paint(QPainter &painter, const BookFrame &frame);

    // Everything paint() may touch, for repainting only that part of a view.
    static QRectF extent(const BookFrame &frame);

    // The progress of a turn, 0 (nothing turned) to 1 (turned over).
    static double progress(const BookFrame &frame);
};
