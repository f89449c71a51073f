/*
 * Declares the thumbnail overlay and the grid it scrolls. The panel owns the scroll area and the
 * grid, forwards setBook and setCurrentSpread to the grid, and passes spreadChosen on once it has
 * closed itself. The grid keeps the cache pointer it is given, without deleting it, and holds the
 * layout state that layoutFor sets and cellRect reads.
 */
#pragma once

#include "player/core/BookSpreads.h"
#include "player/view/PlayerOverlay.h"

#include <functional>

class PageImageCache;
class QScrollArea;
class ThumbnailGrid;

// Every spread of the book in small, in reading order; the current one framed. A click
// turns the book there.
class ThumbnailPanel : public PlayerOverlay
{
    Q_OBJECT
public:
    // The height of one thumbnail page in logical pixels; the width follows the page aspect.
    static constexpr int kThumbnailHeight = 132;

    ThumbnailPanel(PageImageCache *cache, QWidget *parent);

    void setBook(const BookSpreads &spreads, double pageAspect, std::function<QString(int)> spreadLabel);
    void setCurrentSpread(int spread);
    ThumbnailGrid *grid() const { return m_grid; }

signals:
    void spreadChosen(int spread);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QScrollArea *m_scroll = nullptr;
    ThumbnailGrid *m_grid = nullptr;
};

// The painted grid inside the panel's scroll area.
class ThumbnailGrid : public QWidget
{
    Q_OBJECT
public:
    ThumbnailGrid(PageImageCache *cache, QWidget *parent);

    void setBook(const BookSpreads &spreads, double pageAspect, std::function<QString(int)> spreadLabel);
    void setCurrentSpread(int spread);
    void layoutFor(int width);
    QRect cellRect(int spread) const;
    int spreadAt(const QPoint &point) const;

signals:
    void spreadChosen(int spread);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QSize pageSize() const;
    void paintCell(QPainter &painter, int spread);

    // The grid connects to this cache and calls it while painting, so the cache has to outlive the
    // grid.
    PageImageCache *m_cache;
    BookSpreads m_spreads;
    // This aspect is used until setBook gives the book's own.
    double m_aspect = 0.75;
    std::function<QString(int)> m_label;
    int m_current = 0;
    // -1 means no cell is hovered.
    int m_hovered = -1;
    // Starting at 1 keeps cellRect's division defined before the first layoutFor.
    int m_columns = 1;
    // The x position of the first column, set by layoutFor.
    int m_left = 0;
};
