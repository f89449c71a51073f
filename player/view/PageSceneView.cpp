/*
 * Lays out and paints one page on a stage widget. The constructor loads the page file once, shrunk
 * to at most kMaxPictureSide on a side. pageAspect takes its proportions from what was loaded, and
 * pageRect turns a view size into the page's rectangle from them. paintEvent then draws in a fixed
 * order: stage, faint other half of the spread, shadow, paper and content, and finally the
 * binding, so each layer lies over the one before it.
 */
#include "player/view/PageSceneView.h"

#include "player/view/PageArt.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace {

// For example, an 800x600 view gets 0.07 * 600 = 42 pixels of margin on every side.
constexpr double kMargin = 0.07; // of the shorter side of the view

} // namespace

PageSceneView::PageSceneView(const QString &path, Placement placement, QWidget *parent)
    : QWidget(parent)
    , m_path(path)
    , m_placement(placement)
{
    // The widget tells Qt it paints every pixel itself; paintEvent begins by painting the stage
    // over the whole rect().
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With an empty path nothing is loaded: m_content keeps a null image and kind Unknown, so the
    // page paints as unavailable.
    if (!path.isEmpty())
        m_content = PictureLoader::load(path, QSize(kMaxPictureSide, kMaxPictureSide), PictureLoader::Fit::ShrinkOnly);
}

double PageSceneView::pageAspect() const
{
    // A non-null picture always has a non-empty size, because load rejects empty sizes, so the
    // division is defined.
    if (m_content.isPicture())
        return double(m_content.image.width()) / m_content.image.height();
    if (m_content.isMovie())
        return kMovieAspect;
    // When the file is neither a picture nor a readable movie, a lone page takes the movie
    // proportions and a page at the spine takes the default cover proportions.
    return m_placement == Placement::Alone ? kMovieAspect : kDefaultCoverAspect;
}

QRectF PageSceneView::pageRect(const QSizeF &view) const
{
    const double margin = kMargin * std::min(view.width(), view.height());
    const QRectF room(margin, margin, view.width() - 2 * margin, view.height() - 2 * margin);
    if (room.isEmpty())
        return QRectF();
    const double across = m_placement == Placement::Alone ? 1 : 2;
    // The box holds the whole spread, one or two pages wide. For example, with aspect 350/525 and
    // across 2, the 1.33:1 box scaled into a 716x516 room becomes 688x516, so pageWidth is 344.
    const QSizeF spread = QSizeF(pageAspect() * across, 1).scaled(room.size(), Qt::KeepAspectRatio);
    const QRectF spreadRect(room.center() - QPointF(spread.width(), spread.height()) / 2, spread);
    const double pageWidth = spread.width() / across;
    switch (m_placement) {
    case Placement::RightOfSpine:
        // A page to the right of the spine starts at the spread's centre line.
        return QRectF(spreadRect.center().x(), spreadRect.top(), pageWidth, spread.height());
    case Placement::LeftOfSpine:
        return QRectF(spreadRect.left(), spreadRect.top(), pageWidth, spread.height());
    case Placement::Alone:
        break;
    }
    return spreadRect;
}

void PageSceneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PageArt::paintStage(painter, rect());
    const QRectF page = pageRect(size());
    if (page.isEmpty())
        return;

    if (m_placement != Placement::Alone) {
        // The other half of the open spread, barely there, so the page reads as one side.
        const QRectF other = page.translated(m_placement == Placement::RightOfSpine ? -page.width() : page.width(), 0);
        painter.setPen(QPen(QColor(255, 255, 255, 28), 1, Qt::DashLine));
        painter.setBrush(QColor(255, 255, 255, 10));
        painter.drawRect(other.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // The shadow is drawn before the paper fill, so the page lies over it.
    PageArt::paintSoftShadow(painter, page, page.height() * 0.05);
    if (m_content.isPicture()) {
        painter.fillRect(page, PageArt::paper());
        // The page rect has the picture's own aspect, so drawImage scales the picture without
        // distorting it.
        painter.drawImage(page, m_content.image);
    } else if (m_content.isMovie()) {
        painter.fillRect(page, PageArt::paper());
        PageArt::paintMovieCard(painter, page, m_content.movie, QFileInfo(m_path).fileName());
    } else {
        painter.fillRect(page, PageArt::paper());
        PageArt::paintUnavailable(painter, page, QFileInfo(m_path).fileName());
    }

    if (m_placement != Placement::Alone) {
        // The binding along the spine side of the page.
        const bool spineOnLeft = m_placement == Placement::RightOfSpine;
        const double width = page.width() * 0.06;
        const double x = spineOnLeft ? page.left() : page.right() - width;
        // The gradient runs from the spine edge inward across 6% of the page width. It is darkest
        // at the spine and fades to clear.
        QLinearGradient binding(spineOnLeft ? page.left() : page.right(), 0,
                                spineOnLeft ? page.left() + width : page.right() - width, 0);
        binding.setColorAt(0, QColor(0, 0, 0, 70));
        binding.setColorAt(0.35, QColor(0, 0, 0, 18));
        binding.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(QRectF(x, page.top(), width, page.height()), binding);
    }
}
