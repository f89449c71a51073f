/*
 * Builds the floating bar as one horizontal row of buttons, a fixed-width page label and
 * separators; each button emits triggered with its Action. The layout does not size the bar.
 * updateWidth adds up padding, label, shown buttons and separators, then fixes the size, so hiding
 * a button shrinks the pill. placeIn chooses compact mode against the parent's width before
 * centring the bar.
 */
#include "player/view/PlayerToolbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kPageLabelWidth = 96;
constexpr int kPadding = 6;

// Dropped first when the bar does not fit.
constexpr PlayerToolbar::Action kOptional[]
    = { PlayerToolbar::Action::First, PlayerToolbar::Action::Last, PlayerToolbar::Action::Sound };

class Separator : public QWidget
{
public:
    explicit Separator(QWidget *parent)
        : QWidget(parent)
    {
        // updateWidth counts this 9-pixel width into the bar.
        setFixedSize(9, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A 1-pixel line down the middle.
        painter.fillRect(QRectF(width() / 2.0 - 0.5, 0, 1, height()), QColor(255, 255, 255, 40));
    }
};

} // namespace

PlayerToolbar::PlayerToolbar(QWidget *parent)
    : QWidget(parent)
{
    // The bar is translucent so the parent shows past the rounded ends of the pill.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    // These margins match the 2 * (kPadding + 4) that updateWidth adds.
    layout->setContentsMargins(kPadding + 4, 0, kPadding + 4, 0);
    // With zero spacing, the bar's width is exactly the sum of its parts.
    layout->setSpacing(0);

    addButton(Action::First, ToolbarButton::Icon::First, QStringLiteral("第一页 (Home)"));
    addButton(Action::Previous, ToolbarButton::Icon::Previous, QStringLiteral("上一页 (←)"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setFixedWidth(kPageLabelWidth);
    QFont font = m_pageLabel->font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    m_pageLabel->setFont(font);
    QPalette palette = m_pageLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 235));
    m_pageLabel->setPalette(palette);
    layout->addWidget(m_pageLabel);
    addButton(Action::Next, ToolbarButton::Icon::Next, QStringLiteral("下一页 (→)"));
    addButton(Action::Last, ToolbarButton::Icon::Last, QStringLiteral("最后一页 (End)"));
    addSeparator();
    addButton(Action::Contents, ToolbarButton::Icon::Contents, QStringLiteral("目录 (T)"));
    addButton(Action::Thumbnails, ToolbarButton::Icon::Thumbnails, QStringLiteral("缩略图 (G)"));
    addButton(Action::Zoom, ToolbarButton::Icon::Zoom, QStringLiteral("放大 (+)"));
    addSeparator();
    // The toggles are checkable; their checked state is set through setActionChecked.
    addButton(Action::Music, ToolbarButton::Icon::Music, QStringLiteral("背景音乐 (M)"), true);
    addButton(Action::Sound, ToolbarButton::Icon::Sound, QStringLiteral("翻页音效 (S)"), true);
    addButton(Action::FullScreen, ToolbarButton::Icon::FullScreen, QStringLiteral("全屏 (F11)"), true);
    updateWidth();
}

void PlayerToolbar::addButton(Action action, ToolbarButton::Icon icon, const QString &toolTip, bool checkable)
{
    auto *button = new ToolbarButton(icon, toolTip, this);
    button->setCheckable(checkable);
    // The lambda carries the action, so every button reports through the one triggered signal.
    connect(button, &QAbstractButton::clicked, this, [this, action] { emit triggered(action); });
    layout()->addWidget(button);
    m_buttons.insert(action, button);
    // Every button starts out available.
    m_available.insert(action, true);
}

void PlayerToolbar::addSeparator()
{
    auto *separator = new Separator(this);
    layout()->addWidget(separator);
    m_separators.append(separator);
}

void PlayerToolbar::setPageText(const QString &text)
{
    m_pageLabel->setText(text);
}

QString PlayerToolbar::pageText() const
{
    return m_pageLabel->text();
}

void PlayerToolbar::setActionAvailable(Action action, bool available)
{
    m_available.insert(action, available);
    // The size is recomputed at once, keeping the current compact state; the bar moves only when
    // placeIn runs.
    updateWidth();
}

void PlayerToolbar::setActionEnabled(Action action, bool enabled)
{
    // Actions without a button are ignored.
    if (ToolbarButton *target = button(action))
        target->setEnabled(enabled);
}

void PlayerToolbar::setActionChecked(Action action, bool checked)
{
    if (ToolbarButton *target = button(action))
        target->setChecked(checked);
}

bool PlayerToolbar::isActionShown(Action action) const
{
    const ToolbarButton *target = button(action);
    // isVisible is also false while the toolbar itself is hidden.
    return target && target->isVisible();
}

void PlayerToolbar::updateWidth()
{
    // The base is 2 * 10 + 96 = 116 pixels; each shown button adds ToolbarButton::kSize.
    int width = 2 * (kPadding + 4) + kPageLabelWidth;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        bool shown = m_available.value(it.key(), true);
        // Compact mode can only hide a button, never show an unavailable one.
        if (m_compact && std::find(std::begin(kOptional), std::end(kOptional), it.key()) != std::end(kOptional))
            shown = false;
        it.value()->setVisible(shown);
        if (shown)
            width += ToolbarButton::kSize;
    }
    // Separators count even when the buttons next to them are hidden.
    for (QWidget *separator : m_separators)
        width += separator->width();
    setFixedSize(width, kHeight);
}

void PlayerToolbar::placeIn(const QSize &parentSize)
{
    // The full bar is tried first on every call, so a widening parent brings dropped buttons back.
    m_compact = false;
    updateWidth();
    // This leaves at least 8 pixels free on each side.
    if (width() > parentSize.width() - 16) {
        m_compact = true;
        updateWidth();
    }
    move((parentSize.width() - width()) / 2, parentSize.height() - height() - kBottomGap);
}

void PlayerToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    painter.setBrush(QColor(17, 19, 23, 205));
    // A radius of half the height gives the pill round ends.
    painter.drawRoundedRect(body, body.height() / 2, body.height() / 2);
}
