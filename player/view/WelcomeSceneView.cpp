/*
 * Paints the welcome screen: a dark gradient backdrop with a soft glow, a small open book whose
 * top page is partly turned, and a centred column with the title, the subtitle and an optional
 * hint pill. All sizes derive from a single unit taken from the view, so the layout scales
 * together. play() runs m_intro, whose value sets m_turn, and paintBook() draws the turning page
 * from m_turn.
 */
#include "player/view/WelcomeSceneView.h"

#include "player/view/PageArt.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor kAccent(0xf5, 0xc1, 0x6b);
const QColor kPhoto(0x5b, 0x8d, 0xc4);

// A page of the little book: a gently curved sheet from the spine to its outer edge.
QPainterPath pageShape(const QPointF &spine, double width, double height, double direction, double lift)
{
    // A direction of −1 draws the left page and +1 the right page. lift raises only the outer
    // edge; the inner bottom corner stays at spine + (0, height).
    QPainterPath path;
    const QPointF outerTop = spine + QPointF(direction * width, -lift);
    const QPointF outerBottom = spine + QPointF(direction * width, height - lift);
    path.moveTo(spine);
    path.cubicTo(spine + QPointF(direction * width * 0.3, -lift - height * 0.05),
                 outerTop - QPointF(direction * width * 0.3, 0), outerTop);
    path.lineTo(outerBottom);
    path.cubicTo(outerBottom - QPointF(direction * width * 0.3, 0),
                 spine + QPointF(direction * width * 0.3, height - lift - height * 0.04), spine + QPointF(0, height));
    path.closeSubpath();
    return path;
}

void paintLines(QPainter &painter, const QRectF &block, int lines)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 38));
    // Each bar is 45% of its row step tall, and the last bar is 60% wide, like the end of a
    // paragraph. Five rows in a block of 0.3 heights give steps of 0.06 heights.
    const double step = block.height() / lines;
    for (int i = 0; i < lines; ++i) {
        const double width = block.width() * (i == lines - 1 ? 0.6 : 1.0);
        painter.drawRoundedRect(QRectF(block.left(), block.top() + i * step, width, step * 0.45), 1.5, 1.5);
    }
}

} // namespace

WelcomeSceneView::WelcomeSceneView(const QString &title, const QString &subtitle, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_subtitle(subtitle)
    , m_hint(hint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_intro.setDuration(kIntroMs);
    m_intro.setStartValue(0.0);
    m_intro.setEndValue(1.0);
    m_intro.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_intro, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // Lift, turn over, and come back to rest a little open.
        const double t = value.toDouble();
        // m_turn = 0.16 + 0.462 · sin(πt). It starts at 0.16, peaks at about 0.62 past upright at
        // t = 0.5, and returns to 0.16.
        m_turn = 0.16 + 0.84 * std::sin(M_PI * t) * 0.55;
        update();
    });
}

void WelcomeSceneView::play()
{
    // Stopping first means a repeated play restarts the turn from the beginning.
    m_intro.stop();
    m_intro.start();
}

void WelcomeSceneView::paintBook(QPainter &painter, const QRectF &area) const
{
    const double height = area.height();
    const double width = height * 0.72;
    const QPointF spine(area.center().x(), area.top());
    // The shadow spans both pages, each of which is 0.72 of the book's height wide.
    PageArt::paintSoftShadow(painter, QRectF(spine.x() - width, spine.y(), 2 * width, height), height * 0.06);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xee, 0xec, 0xe6));
    painter.drawPath(pageShape(spine, width, height, -1, 0));
    painter.drawPath(pageShape(spine, width, height, 1, 0));
    // Left page: a picture and a column of text.
    painter.setBrush(kPhoto);
    painter.drawRoundedRect(QRectF(spine.x() - width * 0.82, spine.y() + height * 0.12, width * 0.64, height * 0.38), 3,
                            3);
    paintLines(painter, QRectF(spine.x() - width * 0.82, spine.y() + height * 0.58, width * 0.64, height * 0.3), 5);
    paintLines(painter, QRectF(spine.x() + width * 0.18, spine.y() + height * 0.14, width * 0.64, height * 0.72), 10);

    // The top page, partly turned: narrower as it stands up, its back shaded.
    const double angle = M_PI * m_turn;
    const double shown = std::cos(angle);
    const double lift = height * 0.06 * std::sin(angle);
    // cos(angle) is the width the page shows. Past m_turn = 0.5 it turns negative and the page
    // lies over the left side. For example, 0.16 gives about 0.88 of the width on the right, and
    // 0.62 gives about 0.37 on the left.
    const QPainterPath turning = pageShape(spine, width * std::abs(shown), height, shown >= 0 ? 1 : -1, lift);
    QLinearGradient shade(spine, spine + QPointF((shown >= 0 ? 1 : -1) * width * std::abs(shown), 0));
    shade.setColorAt(0, QColor(0xd9, 0xd6, 0xcd));
    // The front face is light while on the right; the back is darker once it has turned over.
    shade.setColorAt(1, shown >= 0 ? QColor(0xfb, 0xfa, 0xf6) : QColor(0xe6, 0xe3, 0xda));
    painter.setBrush(shade);
    painter.drawPath(turning);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRect(QRectF(spine.x() - 1, spine.y(), 2, height));
}

void WelcomeSceneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x24, 0x30, 0x44));
    sky.setColorAt(1, QColor(0x12, 0x16, 0x1e));
    painter.fillRect(area, sky);
    QRadialGradient glow(area.center().x(), area.height() * 0.32, area.width() * 0.5);
    glow.setColorAt(0, QColor(0x6c, 0x8c, 0xc0, 70));
    glow.setColorAt(1, QColor(0x6c, 0x8c, 0xc0, 0));
    painter.fillRect(area, glow);

    // A column centred in the view: the book, the name, the subtitle and the hint.
    const double unit = std::min(area.width(), area.height() * 1.3);
    const double bookHeight = unit * 0.27;
    const double titleHeight = unit * 0.13;
    const double subtitleHeight = unit * 0.055;
    const double hintHeight = m_hint.isEmpty() ? 0 : unit * 0.068;
    const double column
        = bookHeight + unit * 0.06 + titleHeight + subtitleHeight + (hintHeight > 0 ? unit * 0.06 : 0) + hintHeight;
    // Centres the column vertically, and y then steps down past each part.
    double y = (area.height() - column) / 2;
    paintBook(painter, QRectF(area.left(), y, area.width(), bookHeight));
    y += bookHeight + unit * 0.06;

    QFont title = font();
    // The size floors at 12 px for the title and 9 px for the smaller text keep tiny views
    // readable.
    title.setPixelSize(std::max(12, int(unit * 0.11)));
    title.setWeight(QFont::Bold);
    title.setLetterSpacing(QFont::PercentageSpacing, 104);
    painter.setFont(title);
    painter.setPen(QColor(255, 255, 255, 245));
    painter.drawText(QRectF(0, y, area.width(), titleHeight), Qt::AlignCenter, m_title);
    y += titleHeight;

    QFont subtitle = font();
    subtitle.setPixelSize(std::max(9, int(unit * 0.036)));
    painter.setFont(subtitle);
    painter.setPen(QColor(255, 255, 255, 170));
    painter.drawText(QRectF(0, y, area.width(), subtitleHeight), Qt::AlignCenter, m_subtitle);
    y += subtitleHeight + unit * 0.06;

    if (m_hint.isEmpty())
        return;
    QFont hint = font();
    hint.setPixelSize(std::max(9, int(unit * 0.028)));
    painter.setFont(hint);
    const double hintWidth
        = std::min(area.width() * 0.92, painter.fontMetrics().horizontalAdvance(m_hint) + unit * 0.08);
    const QRectF pill(area.center().x() - hintWidth / 2, y, hintWidth, hintHeight);
    painter.setPen(QPen(QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 120), 1));
    painter.setBrush(QColor(255, 255, 255, 14));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(kAccent);
    painter.drawText(pill, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(m_hint, Qt::ElideRight, int(pill.width() - unit * 0.04)));
}
