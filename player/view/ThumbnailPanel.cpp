/*
 * Shows the thumbnails as an overlay holding a scroll area, whose widget is a painted
 * ThumbnailGrid. The grid does its own layout: layoutFor chooses a column count for the viewport
 * width and resizes the grid, and cellRect derives each spread's cell from that result. Painting
 * and hit testing both use cellRect. Thumbnails are requested from the shared PageImageCache only
 * as cells are painted, and each thumbnailReady repaints the grid. Choosing a cell closes the
 * panel, then passes spreadChosen on.
 */
#include "player/view/ThumbnailPanel.h"

#include "player/view/PageArt.h"
#include "player/view/PageImageCache.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 26;
constexpr int kLabelHeight = 26;
constexpr int kMargin = 28;
const QColor kAccent(0xf5, 0xc1, 0x6b);

} // namespace

ThumbnailPanel::ThumbnailPanel(PageImageCache *cache, QWidget *parent)
    : PlayerOverlay(QStringLiteral("缩略图"), 215, parent)
{
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid sets its own size in layoutFor, so the scroll area must not resize it.
    m_scroll->setWidgetResizable(false);
    m_grid = new ThumbnailGrid(cache, m_scroll);
    m_scroll->setWidget(m_grid);
    // The backdrop shows through: the scroll area would fill itself and its widget.
    QPalette clear = m_scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    m_scroll->setPalette(clear);
    m_scroll->viewport()->setPalette(clear);
    m_grid->setAutoFillBackground(false);
    connect(m_grid, &ThumbnailGrid::spreadChosen, this, [this](int spread) {
        // Closing first means receivers of spreadChosen see the panel already hidden, after closed
        // has been emitted.
        close();
        emit spreadChosen(spread);
    });
}

void ThumbnailPanel::setBook(const BookSpreads &spreads, double pageAspect, std::function<QString(int)> spreadLabel)
{
    m_grid->setBook(spreads, pageAspect, std::move(spreadLabel));
    // The cell width depends on the aspect and on single or double pages, so a new book needs a
    // new layout.
    m_grid->layoutFor(m_scroll->viewport()->width());
}

void ThumbnailPanel::setCurrentSpread(int spread)
{
    m_grid->setCurrentSpread(spread);
}

void ThumbnailPanel::resizeEvent(QResizeEvent *event)
{
    PlayerOverlay::resizeEvent(event);
    // The scroll area starts below the header, leaving the title and close button uncovered.
    m_scroll->setGeometry(rect().adjusted(0, kHeaderHeight, 0, 0));
    // The column count follows the viewport width, which changes with the panel.
    m_grid->layoutFor(m_scroll->viewport()->width());
}

void ThumbnailPanel::showEvent(QShowEvent *event)
{
    PlayerOverlay::showEvent(event);
    m_grid->layoutFor(m_scroll->viewport()->width());
    m_scroll->ensureWidgetVisible(m_grid, 0, 0);
    // -1 asks cellRect for the current spread.
    const QRect current = m_grid->cellRect(-1);
    if (!current.isEmpty())
        m_scroll->ensureVisible(current.center().x(), current.center().y(), 0, current.height());
}

void ThumbnailPanel::paintEvent(QPaintEvent *event)
{
    PlayerOverlay::paintEvent(event);
    QPainter painter(this);
    paintTitle(painter, headerRect());
}

ThumbnailGrid::ThumbnailGrid(PageImageCache *cache, QWidget *parent)
    : QWidget(parent)
    , m_cache(cache)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Any arriving thumbnail repaints the grid, replacing the paper placeholder.
    connect(cache, &PageImageCache::thumbnailReady, this, qOverload<>(&QWidget::update));
}

void ThumbnailGrid::setBook(const BookSpreads &spreads, double pageAspect, std::function<QString(int)> spreadLabel)
{
    m_spreads = spreads;
    m_aspect = pageAspect;
    m_label = std::move(spreadLabel);
    const QSize page = pageSize();
    // The thumbnail size is in device pixels so thumbnails stay sharp; 132 logical pixels tall at
    // ratio 2 asks for 264.
    m_cache->setThumbnailSize(page * devicePixelRatioF());
    update();
}

void ThumbnailGrid::setCurrentSpread(int spread)
{
    m_current = spread;
    update();
}

QSize ThumbnailGrid::pageSize() const
{
    const int height = ThumbnailPanel::kThumbnailHeight;
    // The width follows the aspect, with 20 pixels at least; aspect 0.75 gives 99x132.
    return QSize(std::max(20, int(std::lround(height * m_aspect))), height);
}

void ThumbnailGrid::layoutFor(int width)
{
    const QSize page = pageSize();
    const int cellWidth = page.width() * (m_spreads.singlePage() ? 1 : 2);
    const int room = std::max(cellWidth, width - 2 * kMargin);
    // For example, width 800 with cellWidth 198 gives room 744 and (744 + 26) / 224 = 3 columns.
    m_columns = std::max(1, (room + kGap) / (cellWidth + kGap));
    const int used = m_columns * cellWidth + (m_columns - 1) * kGap;
    // Continuing the example: used is 3 * 198 + 2 * 26 = 646, so m_left is max(28, 77) = 77 and
    // the columns are centred.
    m_left = std::max(kMargin, (width - used) / 2);
    // Rows are rounded up so a partly filled last row still counts.
    const int rows = (m_spreads.spreadCount() + m_columns - 1) / m_columns;
    // The grid is at least as wide as the viewport, and just tall enough for every row.
    resize(std::max(width, used + 2 * kMargin), kMargin + rows * (page.height() + kLabelHeight + kGap));
    update();
}

QRect ThumbnailGrid::cellRect(int spread) const
{
    // Any negative index stands for the current spread.
    if (spread < 0)
        spread = m_current;
    // An index past the last spread gets an empty rect, which callers skip.
    if (spread >= m_spreads.spreadCount())
        return QRect();
    const QSize page = pageSize();
    const int cellWidth = page.width() * (m_spreads.singlePage() ? 1 : 2);
    const int column = spread % m_columns;
    const int row = spread / m_columns;
    // Rows start kMargin / 2 from the top; each row holds the pages, the label and a gap.
    return QRect(m_left + column * (cellWidth + kGap), kMargin / 2 + row * (page.height() + kLabelHeight + kGap),
                 cellWidth, page.height() + kLabelHeight);
}

int ThumbnailGrid::spreadAt(const QPoint &point) const
{
    // This is a linear scan over the cells; -1 means the point lies between cells.
    for (int spread = 0; spread < m_spreads.spreadCount(); ++spread) {
        if (cellRect(spread).contains(point))
            return spread;
    }
    return -1;
}

void ThumbnailGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int spread = 0; spread < m_spreads.spreadCount(); ++spread) {
        // Only cells that overlap the exposed area are painted.
        if (cellRect(spread).intersects(event->rect()))
            paintCell(painter, spread);
    }
}

void ThumbnailGrid::paintCell(QPainter &painter, int spread)
{
    const QRect cell = cellRect(spread);
    const QSize page = pageSize();
    const QRect pages(cell.topLeft(), QSize(cell.width(), page.height()));
    // A side holding kNoPage is skipped entirely, so a spread can show a single page.
    const int sides[2] = { m_spreads.leftPage(spread), m_spreads.rightPage(spread) };
    QRect shown;
    for (int side = 0; side < 2; ++side) {
        const int index = sides[side];
        if (index == BookSpreads::kNoPage)
            continue;
        // A single-page book puts its page at the cell's left edge, whichever side it came from.
        const int x = m_spreads.singlePage() ? pages.left() : pages.left() + side * page.width();
        const QRect target(QPoint(x, pages.top()), page);
        // shown gathers the pages actually drawn, so the frame and the label follow them.
        shown = shown.united(target);
        // Requests come only from cells being painted, so only spreads that are scrolled into view
        // ask for thumbnails. Paper fills the cell until the image arrives.
        if (index >= 0)
            m_cache->requestThumbnail(index);
        const QImage image = index >= 0 ? m_cache->thumbnail(index) : QImage();
        if (image.isNull())
            painter.fillRect(target, PageArt::paper());
        else
            painter.drawImage(target, image);
    }
    // The spine shade is drawn only when both pages of a two-page cell are present.
    if (!m_spreads.singlePage() && sides[0] != BookSpreads::kNoPage && sides[1] != BookSpreads::kNoPage) {
        QLinearGradient spine(pages.center().x() - 6, 0, pages.center().x() + 6, 0);
        spine.setColorAt(0, QColor(0, 0, 0, 0));
        spine.setColorAt(0.5, QColor(0, 0, 0, 60));
        spine.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(QRect(pages.center().x() - 6, pages.top(), 12, pages.height()), spine);
    }
    if (spread == m_current || spread == m_hovered) {
        // The current spread gets a 3-pixel accent frame, a hovered one a 2-pixel white frame.
        painter.setPen(QPen(spread == m_current ? kAccent : QColor(255, 255, 255, 150), spread == m_current ? 3 : 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(shown).adjusted(-4, -4, 4, 4), 4, 4);
    }
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(spread == m_current ? kAccent : QColor(255, 255, 255, 200));
    // The label is centred under the pages shown, so a lone right page gets its label under the
    // right half.
    const QRect under = shown.isEmpty() ? cell : shown;
    painter.drawText(QRect(under.center().x() - cell.width() / 2, pages.bottom() + 6, cell.width(), kLabelHeight - 6),
                     Qt::AlignCenter, m_label ? m_label(spread) : QString::number(spread + 1));
}

void ThumbnailGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int hovered = spreadAt(event->position().toPoint());
    // The grid repaints only when the hovered cell changes.
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void ThumbnailGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const int spread = spreadAt(event->position().toPoint());
    // The spread is taken at the release point, and only a left-button release on a cell chooses
    // it.
    if (event->button() == Qt::LeftButton && spread >= 0)
        emit spreadChosen(spread);
}

void ThumbnailGrid::leaveEvent(QEvent *)
{
    // Leaving the grid clears the hover frame.
    m_hovered = -1;
    update();
}
