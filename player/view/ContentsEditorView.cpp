/*
 * Builds a two-column form for a contents list, each row holding a title and a page number, and
 * turns its buttons into fsCommand calls. The table is the only store of entries: entries() reads
 * the rows back, while setEntries(), addEntry() and setRow() write them. The move, remove and add
 * actions go through these same helpers. Row and selection changes reach updateButtons(), directly
 * or through the table's signals, which keeps the buttons and the empty-table hint in step.
 * Clearing takes two clicks within kConfirmMs, tracked by m_confirming and a single-shot timer
 * that restores the button.
 */
#include "player/view/ContentsEditorView.h"

#include "player/core/ContentsCodec.h"
#include "player/core/ContentsRecord.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTitleColumn = 0;
constexpr int kPageColumn = 1;
constexpr int kPageColumnWidth = 96;
constexpr int kRowHeight = 36;
constexpr int kCardMargin = 18;
const QColor kAccent(0x2f, 0x6f, 0xb3);
const QColor kDanger(0xc0, 0x39, 0x2b);

class PageDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The spin box limits typed pages to 1 through kMaxPage, the same range setRow clamps to.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *spin = new QSpinBox(parent);
        spin->setRange(1, ContentsCodec::kMaxPage);
        spin->setAlignment(Qt::AlignCenter);
        spin->setFrame(false);
        return spin;
    }
};

class TitleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The default editor is kept; the title length is capped only when that editor turns out to be
    // a QLineEdit.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setMaxLength(ContentsCodec::kMaxTitleCharacters);
            line->setPlaceholderText(QStringLiteral("输入标题"));
        }
        return editor;
    }
};

QPushButton *makeButton(const QString &text, const QString &toolTip, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setToolTip(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(32);
    return button;
}

} // namespace

ContentsEditorView::ContentsEditorView(const QString &recordsPath, QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *outer = new QVBoxLayout(this);
    // The card margin plus inner padding keeps the widgets inside the white card drawn in
    // paintEvent.
    outer->setContentsMargins(kCardMargin + 22, kCardMargin + 18, kCardMargin + 22, kCardMargin + 18);
    outer->setSpacing(12);

    auto *title = new QLabel(QStringLiteral("编辑目录"), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto *subtitle = new QLabel(
        QStringLiteral("每条目录由标题和页码组成，读者点击标题即可翻到那一页。页码按内页计，第一张内页为 1。"), this);
    subtitle->setWordWrap(true);
    QPalette dim = subtitle->palette();
    dim.setColor(QPalette::WindowText, QColor(0x6b, 0x70, 0x78));
    subtitle->setPalette(dim);
    outer->addWidget(title);
    outer->addWidget(subtitle);

    m_table = new QTableWidget(0, 2, this);
    m_table->setHorizontalHeaderLabels({ QStringLiteral("标题"), QStringLiteral("页码") });
    m_table->horizontalHeader()->setSectionResizeMode(kTitleColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(kPageColumn, QHeaderView::Fixed);
    m_table->horizontalHeader()->resizeSection(kPageColumn, kPageColumnWidth);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header item exists because setHorizontalHeaderLabels created it. It is centred to match
    // the page cells.
    m_table->horizontalHeaderItem(kPageColumn)->setTextAlignment(Qt::AlignCenter);
    m_table->horizontalHeader()->setMinimumHeight(30);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAlternatingRowColors(true);
    // AnyKeyPressed lets typing on a selected cell start editing it.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_table->setItemDelegateForColumn(kTitleColumn, new TitleDelegate(m_table));
    m_table->setItemDelegateForColumn(kPageColumn, new PageDelegate(m_table));
    outer->addWidget(m_table, 1);

    // It is parented to the viewport so it overlays the table's empty area; updateButtons keeps
    // its size and visibility current.
    m_empty = new QLabel(QStringLiteral("还没有目录。点击“添加条目”写下第一条。"), m_table->viewport());
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setPalette(dim);

    auto *rowTools = new QHBoxLayout;
    m_add = makeButton(QStringLiteral("＋ 添加条目"), QStringLiteral("在末尾添加一条目录"), this);
    m_remove = makeButton(QStringLiteral("删除"), QStringLiteral("删除选中的条目 (Delete)"), this);
    m_up = makeButton(QStringLiteral("上移"), QStringLiteral("把选中的条目上移一行"), this);
    m_down = makeButton(QStringLiteral("下移"), QStringLiteral("把选中的条目下移一行"), this);
    for (QPushButton *button : { m_add, m_remove, m_up, m_down })
        rowTools->addWidget(button);
    rowTools->addStretch();
    outer->addLayout(rowTools);

    m_problem = new QLabel(this);
    QPalette danger = m_problem->palette();
    danger.setColor(QPalette::WindowText, kDanger);
    m_problem->setPalette(danger);
    m_problem->hide();
    outer->addWidget(m_problem);

    auto *actions = new QHBoxLayout;
    m_clear = makeButton(QStringLiteral("清空目录"), QStringLiteral("删除这本杂志的目录"), this);
    m_back = makeButton(QStringLiteral("返回"), QStringLiteral("不保存，回到编辑"), this);
    m_save = makeButton(QStringLiteral("保存目录"), QStringLiteral("保存目录并回到编辑 (Ctrl+Enter)"), this);
    m_save->setDefault(true);
    QPalette accent = m_save->palette();
    accent.setColor(QPalette::Button, kAccent);
    accent.setColor(QPalette::ButtonText, Qt::white);
    m_save->setPalette(accent);
    m_save->setMinimumWidth(110);
    actions->addWidget(m_clear);
    actions->addStretch();
    actions->addWidget(m_back);
    actions->addWidget(m_save);
    outer->addLayout(actions);

    connect(m_add, &QPushButton::clicked, this, [this] {
        const ContentsEntries current = entries();
        // A new entry's page is one after the last entry's page, capped at kMaxPage, or 1 when the
        // list is empty. For example, a last page of 12 gives 13. The new row's title cell then
        // opens for typing.
        addEntry({ QString(), current.isEmpty() ? 1 : std::min(current.last().page + 1, ContentsCodec::kMaxPage) });
        m_table->setCurrentCell(m_table->rowCount() - 1, kTitleColumn);
        m_table->editItem(m_table->item(m_table->rowCount() - 1, kTitleColumn));
    });
    connect(m_remove, &QPushButton::clicked, this, &ContentsEditorView::removeCurrent);
    connect(m_up, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveCurrent(1); });
    connect(m_save, &QPushButton::clicked, this, &ContentsEditorView::save);
    connect(m_back, &QPushButton::clicked, this, [this] { emit fsCommand(QStringLiteral("back"), QString()); });
    connect(m_clear, &QPushButton::clicked, this, &ContentsEditorView::clear);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &ContentsEditorView::updateButtons);
    // Any edit hides a problem message that may no longer apply.
    connect(m_table, &QTableWidget::itemChanged, this, [this] {
        m_problem->hide();
        updateButtons();
    });
    // Only while the form has the keyboard: the window around it has shortcuts of its own.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this, this, &ContentsEditorView::save,
                  Qt::WidgetWithChildrenShortcut);
    // This fires only while the table itself has focus. Delete inside an open cell editor still
    // edits its text.
    auto *remove = new QShortcut(QKeySequence::Delete, m_table, m_table, [this] { removeCurrent(); });
    remove->setContext(Qt::WidgetShortcut);

    m_confirmTimer.setSingleShot(true);
    m_confirmTimer.setInterval(kConfirmMs);
    connect(&m_confirmTimer, &QTimer::timeout, this, &ContentsEditorView::resetClearButton);

    // With no stored record, the form starts empty. updateButtons still runs, so the empty hint
    // and button states are set.
    if (const auto info = ContentsRecord::lastInfoOfFile(recordsPath))
        setEntries(ContentsCodec::parseInfo(*info));
    updateButtons();
}

ContentsEntries ContentsEditorView::entries() const
{
    ContentsEntries list;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *title = m_table->item(row, kTitleColumn);
        const QTableWidgetItem *page = m_table->item(row, kPageColumn);
        // A missing item reads as an empty title or page 0. Titles are trimmed, so save() rejects
        // a title made only of spaces.
        list.append({ title ? title->text().trimmed() : QString(), page ? page->data(Qt::EditRole).toInt() : 0 });
    }
    return list;
}

void ContentsEditorView::setEntries(const ContentsEntries &entries)
{
    // Replaces the rows rather than appending to them, and selects the first row when there is
    // one.
    m_table->setRowCount(0);
    for (const ContentsEntry &entry : entries)
        addEntry(entry);
    if (!entries.isEmpty())
        m_table->selectRow(0);
}

void ContentsEditorView::addEntry(const ContentsEntry &entry)
{
    // Entries beyond kMaxEntries are dropped without notice; this also applies to setEntries.
    if (m_table->rowCount() >= ContentsCodec::kMaxEntries)
        return;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    setRow(row, entry);
    updateButtons();
}

void ContentsEditorView::setRow(int row, const ContentsEntry &entry)
{
    m_table->setItem(row, kTitleColumn, new QTableWidgetItem(entry.title));
    auto *page = new QTableWidgetItem;
    // Pages below 1 become 1, for example 0 read from a missing item. The value is stored as an
    // int under EditRole, so the spin box and entries() both see a number.
    page->setData(Qt::EditRole, std::clamp(entry.page, 1, ContentsCodec::kMaxPage));
    page->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, kPageColumn, page);
}

// A step of −1 moves the row up and +1 moves it down; a move past either end does nothing. Only
// the two swapped rows are rewritten, from entries(), so their titles come back trimmed.
void ContentsEditorView::moveCurrent(int step)
{
    const int row = m_table->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_table->rowCount())
        return;
    ContentsEntries list = entries();
    list.swapItemsAt(row, target);
    setRow(row, list.at(row));
    setRow(target, list.at(target));
    m_table->selectRow(target);
}

void ContentsEditorView::removeCurrent()
{
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    m_table->removeRow(row);
    // The selection stays at the same index, or moves to the new last row when the last row was
    // removed.
    if (m_table->rowCount() > 0)
        m_table->selectRow(std::min(row, m_table->rowCount() - 1));
    updateButtons();
}

void ContentsEditorView::save()
{
    // This must run before entries(), or text still in an open editor would be missed.
    if (m_table->isAncestorOf(QApplication::focusWidget()))
        m_table->setFocus(Qt::OtherFocusReason); // an open cell editor hands in its text as it loses focus
    const ContentsEntries list = entries();
    // An empty list is refused here; removing the contents goes through clear() instead.
    if (list.isEmpty()) {
        showProblem(QStringLiteral("目录是空的：请先添加条目，或用“清空目录”去掉目录。"));
        return;
    }
    // Only the first untitled row is reported, numbered from 1, and the cursor moves to its title.
    for (int row = 0; row < list.size(); ++row) {
        if (list.at(row).title.isEmpty()) {
            showProblem(QStringLiteral("第 %1 条还没有标题。").arg(row + 1));
            m_table->setCurrentCell(row, kTitleColumn);
            return;
        }
    }
    m_problem->hide();
    // The count is sent before the entries.
    emit fsCommand(QStringLiteral("list_num"), QString::number(list.size()));
    emit fsCommand(QStringLiteral("info"), ContentsCodec::formatInfo(list));
}

void ContentsEditorView::clear()
{
    // The first click only arms the button. A second click before the timer fires does the clear.
    if (!m_confirming) {
        m_confirming = true;
        m_clear->setText(QStringLiteral("再点一次确认清空"));
        QPalette warning = m_clear->palette();
        warning.setColor(QPalette::ButtonText, kDanger);
        m_clear->setPalette(warning);
        m_confirmTimer.start();
        return;
    }
    // The table is emptied locally as well, so the form matches the "none" command.
    resetClearButton();
    m_table->setRowCount(0);
    updateButtons();
    emit fsCommand(QStringLiteral("none"), QString());
}

void ContentsEditorView::resetClearButton()
{
    m_confirming = false;
    // Stopping the timer matters when this runs from the second click rather than from the
    // timeout.
    m_confirmTimer.stop();
    m_clear->setText(QStringLiteral("清空目录"));
    m_clear->setPalette(QPalette());
}

void ContentsEditorView::updateButtons()
{
    const int rows = m_table->rowCount();
    const int row = m_table->currentRow();
    // A current row can remain after the selection is cleared, so both the current row and a
    // non-empty selection are required.
    const bool selected = row >= 0 && !m_table->selectedItems().isEmpty();
    m_remove->setEnabled(selected);
    m_up->setEnabled(selected && row > 0);
    m_down->setEnabled(selected && row < rows - 1);
    m_add->setEnabled(rows < ContentsCodec::kMaxEntries);
    m_empty->setVisible(rows == 0);
    // The hint is resized each time because it is a child of the viewport, not a layout member.
    m_empty->setGeometry(m_table->viewport()->rect());
}

void ContentsEditorView::showProblem(const QString &text)
{
    m_problem->setText(text);
    m_problem->show();
}

QString ContentsEditorView::problem() const
{
    // Returns empty while no problem is shown.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

void ContentsEditorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0xe9, 0xeb, 0xef));
    const QRectF card = QRectF(rect()).adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
    painter.setPen(Qt::NoPen);
    // Four rounded rectangles, each 1 larger and shifted 2 down, at alpha 7 each, stack into a
    // soft shadow up to about alpha 28 near the card's edge.
    for (int i = 1; i <= 4; ++i) {
        painter.setBrush(QColor(0, 0, 0, 7));
        painter.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), 12 + i, 12 + i);
    }
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 12, 12);
}
