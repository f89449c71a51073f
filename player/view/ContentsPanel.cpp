/*
 * Fills a list widget with contents entries and draws each row through a custom delegate as a
 * title, a dotted leader and a right-aligned page number. Each item keeps its page under a private
 * data role. Clicking or activating an item with a positive page closes the panel and emits
 * pageChosen; entries whose page is zero or below do nothing. The panel paints its own dark
 * drawer, a shadow past the drawer's right edge, the title and a divider. On each resize it places
 * the list below the header inside the same content rectangle.
 */
#include "player/view/ContentsPanel.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Every row has this fixed height whatever its font, since sizeHint returns it directly.
constexpr int kRowHeight = 42;
// setEntries writes each entry's page under this role, and the delegate and the click handler read
// it back, so all three must use the same role.
constexpr int kPageRole = Qt::UserRole + 1;
const QColor kAccent(0xf5, 0xc1, 0x6b);

class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Insets the row 10 px on each side and 3 px at top and bottom, so highlights on
        // neighbouring rows stay apart.
        const QRectF row = QRectF(option.rect).adjusted(10, 3, -10, -3);
        const bool hovered = option.state & QStyle::State_MouseOver;
        const bool selected = option.state & QStyle::State_Selected;
        if (hovered || selected) {
            painter->setPen(Qt::NoPen);
            // A selected row gets a stronger white wash (alpha 34) than a hovered one (alpha 22).
            painter->setBrush(QColor(255, 255, 255, selected ? 34 : 22));
            painter->drawRoundedRect(row, 8, 8);
        }
        const int page = index.data(kPageRole).toInt();
        // A page of zero or below shows no number and gets a dimmer title below.
        const QString number = page > 0 ? QString::number(page) : QString();
        QFont font = option.font;
        font.setPixelSize(15);
        painter->setFont(font);
        const QFontMetricsF metrics(font);
        // The number column is always four digits wide, so numbers line up and every title ends at
        // the same x.
        const double numberWidth = metrics.horizontalAdvance(QStringLiteral("0000"));
        const QRectF numberRect(row.right() - 12 - numberWidth, row.top(), numberWidth, row.height());
        // The title starts 14 px into the row and ends 12 px before the number column: left + 14 +
        // (numberRect.left − left − 26) = numberRect.left − 12.
        const QRectF titleRect(row.left() + 14, row.top(), numberRect.left() - row.left() - 26, row.height());
        const QString title
            = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleRect.width());
        painter->setPen(QColor(255, 255, 255, page > 0 ? 235 : 140));
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
        if (page > 0) {
            // A dotted leader from the title to its page number.
            const double from = titleRect.left() + metrics.horizontalAdvance(title) + 8;
            // The number is right-aligned in its column, so the leader stops 8 px before the
            // number's actual text, not before the column.
            const double to = numberRect.left() + numberRect.width() - metrics.horizontalAdvance(number) - 8;
            painter->setPen(QPen(QColor(255, 255, 255, 60), 1.2, Qt::DotLine));
            // The dots sit a third of the ascent below the row's vertical centre, near the text
            // baseline.
            const double baseline = row.center().y() + metrics.ascent() / 3;
            // When a long title leaves no gap, the leader is skipped rather than drawn backwards.
            if (to > from)
                painter->drawLine(QPointF(from, baseline), QPointF(to, baseline));
            painter->setPen(kAccent);
            painter->drawText(numberRect, Qt::AlignRight | Qt::AlignVCenter, number);
        }
        painter->restore();
    }
};

} // namespace

ContentsPanel::ContentsPanel(QWidget *parent)
    : PlayerOverlay(QStringLiteral("目录"), 110, parent)
{
    m_list = new QListWidget(this);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setItemDelegate(new EntryDelegate(m_list));
    m_list->setMouseTracking(true);
    m_list->setAttribute(Qt::WA_TranslucentBackground);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setCursor(Qt::PointingHandCursor);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    m_list->setPalette(palette);
    // Click and activation share this handler; it closes the panel before emitting pageChosen.
    auto choose = [this](QListWidgetItem *item) {
        const int page = item->data(kPageRole).toInt();
        if (page <= 0)
            return;
        close();
        emit pageChosen(page);
    };
    connect(m_list, &QListWidget::itemClicked, this, choose);
    connect(m_list, &QListWidget::itemActivated, this, choose);
    // Focus given to the panel goes to the list, so arrow keys and Enter work as soon as the panel
    // opens.
    setFocusProxy(m_list);
}

void ContentsPanel::setEntries(const ContentsEntries &entries)
{
    m_list->clear();
    for (const ContentsEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.title, m_list);
        item->setData(kPageRole, entry.page);
        // Only entries with a positive page get a tooltip.
        item->setToolTip(entry.page > 0 ? QStringLiteral("第 %1 页").arg(entry.page) : QString());
    }
    // The first row becomes current so keyboard navigation has a starting point; an empty list
    // keeps no current row.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

int ContentsPanel::entryCount() const
{
    return m_list->count();
}

QRect ContentsPanel::contentRect() const
{
    // The drawer is four fifths of the panel's width, capped at kMaxWidth. For example, a 1000 px
    // panel gives min(380, 800) = 380.
    return QRect(0, 0, std::min(kMaxWidth, width() * 4 / 5), height());
}

void ContentsPanel::resizeEvent(QResizeEvent *event)
{
    PlayerOverlay::resizeEvent(event);
    const QRect content = contentRect();
    // The list fills the drawer below the header and stops 8 px above the bottom.
    m_list->setGeometry(content.adjusted(0, kHeaderHeight, 0, -8));
}

void ContentsPanel::paintEvent(QPaintEvent *event)
{
    PlayerOverlay::paintEvent(event);
    QPainter painter(this);
    const QRect content = contentRect();
    painter.fillRect(content, QColor(22, 24, 29, 238));
    // Past the drawer's right edge, an 18 px gradient fades from translucent black to clear as a
    // shadow.
    QLinearGradient edge(content.right(), 0, content.right() + 18, 0);
    edge.setColorAt(0, QColor(0, 0, 0, 90));
    edge.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRect(content.right() + 1, 0, 18, height()), edge);
    paintTitle(painter, headerRect());
    // A 1 px divider spans the drawer 20 px in from each side, on the header's last row.
    painter.fillRect(QRect(content.left() + 20, kHeaderHeight - 1, content.width() - 40, 1), QColor(255, 255, 255, 26));
}
