#pragma once

#include "player/view/PlayerOverlay.h"

#include <QImage>

// A spread close up: the pages at up to kMaxZoom times the size that fits the view, in
// their own resolution. Drag or the wheel moves; Ctrl+wheel, + and - zoom about the
// pointer; 0 fits again.
class ZoomView : public PlayerOverlay
{
    Q_OBJECT
public:
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 5.0;
    static constexpr double kStep = 1.25;
    static constexpr int kMaxPictureSide = 4096;

    static constexpr int kCardHeight = 1400;

    explicit ZoomView(QWidget *parent);

    // A page file at its own resolution (up to kMaxPictureSide) on paper of the book's
    // proportions; a card for a movie, a note for what cannot be shown, paper for no path.
    static QImage pagePicture(const QString &path, double pageAspect);

    // left, right: the pictures of the spread's sides (a null image for no page on that
    // side); pageAspect: of the book's pages. focus: a point of the view to zoom towards.
    void showSpread(const QImage &left, const QImage &right, double pageAspect, double zoom, const QPointF &focus);
    double zoom() const { return m_zoom; }
    void zoomBy(double factor, const QPointF &about);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QSizeF spreadSize() const; // at zoom 1, fitting the view
    QRectF spreadRect() const; // where the spread is drawn now
    void keepInView();

    QImage m_left;
    QImage m_right;
    double m_aspect = 0.75;
    double m_zoom = 2.0;
    QPointF m_centre; // the point of the spread (in its own units, 0..1) at the view's centre
    QPointF m_pressPosition;
    QPointF m_pressCentre;
    bool m_panning = false;
};
