/*
 * Shows one or two page images enlarged over the player, for panning and zooming. Its state is
 * m_zoom together with m_centre, which is the point of the spread, as a fraction 0..1 on each
 * axis, that sits at the view's middle. spreadSize() gives the spread fitted at zoom 1, and
 * spreadRect() places it scaled by m_zoom. Every input handler changes m_zoom or m_centre, then
 * calls keepInView() and update(). pagePicture() is a separate static helper that builds a page
 * image in the book's proportions.
 */
#include "player/view/ZoomView.h"

#include "player/view/PageArt.h"
#include "player/view/PictureLoader.h"
#include "player/view/ToolbarButton.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFitMargin = 0.92;

} // namespace

QImage ZoomView::pagePicture(const QString &path, double pageAspect)
{
    // The card is kCardHeight tall and its width follows the page aspect, with at least 1 px.
    const QSize card(std::max(1, int(std::lround(kCardHeight * pageAspect))), kCardHeight);
    if (path.isEmpty())
        return PageArt::pictureOnPaper(QImage(), card);
    const QSize bound(kMaxPictureSide, kMaxPictureSide);
    const LoadedPicture loaded = PictureLoader::load(path, bound, PictureLoader::Fit::ShrinkOnly);
    // A file that is not a picture gets a card of the page size labelled with its file name.
    if (!loaded.isPicture())
        return PageArt::nonPicturePage(card, loaded, QFileInfo(path).fileName());
    // Paper around the picture in the book's proportions, at the picture's resolution.
    const QSize image = loaded.image.size();
    const double aspect = double(image.width()) / image.height();
    // The picture fills the paper along its wider side. For example, a 1000 × 500 image (aspect 2)
    // on 0.75 pages gives 1000 × 1333 paper.
    const QSize paper = aspect > pageAspect ? QSize(image.width(), int(std::lround(image.width() / pageAspect)))
                                            : QSize(int(std::lround(image.height() * pageAspect)), image.height());
    return PageArt::pictureOnPaper(loaded.image, paper);
}

ZoomView::ZoomView(QWidget *parent)
    : PlayerOverlay(QStringLiteral("放大查看"), 238, parent)
{
    setCursor(Qt::OpenHandCursor);
}

void ZoomView::showSpread(const QImage &left, const QImage &right, double pageAspect, double zoom, const QPointF &focus)
{
    m_left = left;
    m_right = right;
    m_aspect = pageAspect;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    open();
    // Start with the focus point of the fitted spread under the same place of the view.
    const QSizeF fitted = spreadSize();
    const QRectF fittedRect(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    // The focus is stored as a fraction of the fitted spread, so a focus at the fitted centre
    // gives (0.5, 0.5).
    m_centre
        = QPointF((focus.x() - fittedRect.left()) / fitted.width(), (focus.y() - fittedRect.top()) / fitted.height());
    keepInView();
    update();
}

QSizeF ZoomView::spreadSize() const
{
    // Two pages count only when both images exist; a lone page fits at its own aspect.
    const bool twoPages = !m_left.isNull() && !m_right.isNull();
    const double aspect = m_aspect * (twoPages ? 2 : 1);
    QSizeF size(aspect, 1.0);
    // For a 1000 × 800 view with 0.75 pages, a 1.5 : 1 spread fits into 920 × 736 as 920 × 613.
    return size.scaled(QSizeF(width(), height()) * kFitMargin, Qt::KeepAspectRatio);
}

QRectF ZoomView::spreadRect() const
{
    const QSizeF size = spreadSize() * m_zoom;
    // Places the spread so that the m_centre point lands exactly at the view's middle.
    const QPointF topLeft(width() / 2.0 - m_centre.x() * size.width(), height() / 2.0 - m_centre.y() * size.height());
    return QRectF(topLeft, size);
}

void ZoomView::keepInView()
{
    const QSizeF size = spreadSize() * m_zoom;
    auto clampAxis = [](double centre, double extent, double view) {
        // A spread no larger than the view is centred on that axis. A larger one may not show past
        // its edge: an extent of 2000 in a 1000 view keeps the centre within 0.25..0.75.
        if (extent <= view)
            return 0.5;
        const double half = view / 2 / extent;
        return std::clamp(centre, half, 1 - half);
    };
    m_centre
        = QPointF(clampAxis(m_centre.x(), size.width(), width()), clampAxis(m_centre.y(), size.height(), height()));
}

void ZoomView::zoomBy(double factor, const QPointF &about)
{
    const QRectF before = spreadRect();
    const QPointF anchor((about.x() - before.left()) / before.width(), (about.y() - before.top()) / before.height());
    m_zoom = std::clamp(m_zoom * factor, kMinZoom, kMaxZoom);
    const QSizeF size = spreadSize() * m_zoom;
    // Keep the spread point under the pointer where it was.
    m_centre = QPointF(anchor.x() - (about.x() - width() / 2.0) / size.width(),
                       anchor.y() - (about.y() - height() / 2.0) / size.height());
    keepInView();
    update();
}

void ZoomView::paintEvent(QPaintEvent *event)
{
    // The overlay's own painting comes first, and the pages are drawn over it.
    PlayerOverlay::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF spread = spreadRect();
    const bool twoPages = !m_left.isNull() && !m_right.isNull();
    const double pageWidth = twoPages ? spread.width() / 2 : spread.width();
    const QImage pages[2] = { m_left, m_right };
    double x = spread.left();
    for (const QImage &page : pages) {
        // x advances only past a page that exists, so a lone right page takes the left position
        // and the whole spread.
        if (page.isNull())
            continue;
        const QRectF target(x, spread.top(), pageWidth, spread.height());
        painter.fillRect(target, PageArt::paper());
        painter.drawImage(target, page);
        x += pageWidth;
    }
    if (twoPages) {
        // The spine shade spans 8% of a page width and is darkest at the fold.
        QLinearGradient spine(spread.center().x() - pageWidth * 0.04, 0, spread.center().x() + pageWidth * 0.04, 0);
        spine.setColorAt(0, QColor(0, 0, 0, 0));
        spine.setColorAt(0.5, QColor(0, 0, 0, 70));
        spine.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(
            QRectF(spread.center().x() - pageWidth * 0.04, spread.top(), pageWidth * 0.08, spread.height()), spine);
    }

    // The zoom level and how to move, in a quiet pill at the bottom.
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    const QString hint
        = QStringLiteral("%1%   拖动或滚轮移动 · Ctrl+滚轮缩放 · Esc 返回").arg(int(std::lround(m_zoom * 100)));
    const int hintWidth = painter.fontMetrics().horizontalAdvance(hint) + 36;
    // The pill sits 48 px above the bottom, and a 16 px radius on a 32 px height gives it round
    // ends.
    const QRectF pill((width() - hintWidth) / 2.0, height() - 48, hintWidth, 32);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(17, 19, 23, 210));
    painter.drawRoundedRect(pill, 16, 16);
    painter.setPen(QColor(255, 255, 255, 225));
    painter.drawText(pill, Qt::AlignCenter, hint);
}

void ZoomView::resizeEvent(QResizeEvent *event)
{
    PlayerOverlay::resizeEvent(event);
    keepInView();
}

void ZoomView::keyPressEvent(QKeyEvent *event)
{
    const QPointF middle(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Plus:
    // Equal zooms in like Plus, so the key works without Shift.
    case Qt::Key_Equal:
        zoomBy(kStep, middle);
        return;
    case Qt::Key_Minus:
        zoomBy(1 / kStep, middle);
        return;
    case Qt::Key_0:
        // Multiplying by kMinZoom / m_zoom sets the zoom straight to kMinZoom.
        zoomBy(kMinZoom / m_zoom, middle);
        return;
    default:
        PlayerOverlay::keyPressEvent(event);
    }
}

void ZoomView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_panning = true;
    m_pressPosition = event->position();
    // A move is measured from the press position and the centre at that moment, so rounding does
    // not build up during a long pan.
    m_pressCentre = m_centre;
    setCursor(Qt::ClosedHandCursor);
}

void ZoomView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_panning)
        return;
    const QSizeF size = spreadSize() * m_zoom;
    const QPointF moved = event->position() - m_pressPosition;
    // Dragging 100 px right over a 2000 px spread lowers the centre by 0.05, so the spread follows
    // the pointer.
    m_centre = m_pressCentre - QPointF(moved.x() / size.width(), moved.y() / size.height());
    keepInView();
    update();
}

void ZoomView::mouseReleaseEvent(QMouseEvent *)
{
    m_panning = false;
    setCursor(Qt::OpenHandCursor);
}

void ZoomView::mouseDoubleClickEvent(QMouseEvent *)
{
    close();
}

void ZoomView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // One wheel notch of 120 is one kStep, and two notches are kStep².
        zoomBy(std::pow(kStep, delta.y() / 120.0), event->position());
        return;
    }
    const QSizeF size = spreadSize() * m_zoom;
    // Pixel deltas from touchpads are used as given; otherwise one notch of 120 pans 60 px.
    const QPointF pixels = event->pixelDelta().isNull() ? QPointF(delta) / 2.0 : QPointF(event->pixelDelta());
    // With Shift held, vertical wheel motion pans sideways.
    const bool sideways = event->modifiers() & Qt::ShiftModifier;
    m_centre -= sideways ? QPointF(pixels.y() / size.width(), 0)
                         : QPointF(pixels.x() / size.width(), pixels.y() / size.height());
    keepInView();
    update();
}
