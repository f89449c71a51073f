/*
 * Shows a magazine as a turning book. The constructor reads the manifest, builds the page cache,
 * the spread layout and a TurnController, then wires the toolbar and the contents, thumbnail and
 * zoom overlays to them. Mouse, wheel and key input drive the turn controller. Its signals repaint
 * only the changed area, keep nearby pages decoded and refresh the toolbar. Every paint builds a
 * BookFrame from the resting spread or the turn in progress and hands it to BookRenderer. On
 * resize the view switches to one page per spread when taller than wide, and music starts only
 * after the opening spread has been painted with its pictures.
 */
#include "player/view/FlipbookView.h"

#include "player/view/BackgroundMusic.h"
#include "player/view/BookRenderer.h"
#include "player/view/ContentsPanel.h"
#include "player/view/PageArt.h"
#include "player/view/PageImageCache.h"
#include "player/view/PictureLoader.h"
#include "player/view/ThumbnailPanel.h"
#include "player/view/TurnController.h"
#include "player/view/TurnSound.h"
#include "player/view/ZoomView.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// After a press, the pointer must travel more than this many pixels before the press counts as a
// drag instead of a click.
constexpr int kDragDistance = 6;
// One wheel notch in angleDelta units; each full step turns one spread.
constexpr int kWheelStep = 120;
// If the pointer was still for longer than this before release, its last measured velocity is
// treated as stale.
constexpr qint64 kVelocityTimeoutMs = 90;
// The corner hot zone is this fraction of the page's shorter side, clamped between the two limits
// below.
constexpr double kCornerZoneFraction = 0.22;
constexpr int kMinCornerZone = 24;
constexpr int kMaxCornerZone = 110;
constexpr double kZoomOnOpen = 2.0;
constexpr qsizetype kAspectSamples = 9;
constexpr int kRestMs = 140; // a held sheet this long still is drawn at full quality

// Takes the list by value so sorting leaves the caller's list alone. For an even count it returns
// the upper middle value: {0.6, 0.7, 0.8, 0.9} gives 0.8. The list must not be empty.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

FlipbookView::FlipbookView(const Sources &sources, QWidget *parent)
    : QWidget(parent)
{
    m_clock.start();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
    // loadPages also fills m_manifest and m_pageAspect, which the turn controller and contents
    // panel below read, so it has to run first.
    const QStringList pagePaths = loadPages(sources);

    m_cache = new PageImageCache(pagePaths, this);
    if (!pagePaths.isEmpty())
        m_cache->setCoverPages({ 0, int(pagePaths.size()) - 1 });
    connect(m_cache, &PageImageCache::pageReady, this, [this](int page) {
        // A decoded page triggers a repaint only if it is on screen, on either spread of a turn.
        if (isShown(page))
            repaintBook();
    });

    // Starts with two pages per spread; the first resize calls relayout, which switches to single
    // pages if the view is taller than wide.
    m_spreads = BookSpreads(int(pagePaths.size()), false);
    m_turns = new TurnController(this);
    m_turns->setDuration(turnDuration(m_manifest.bookSpeed));
    m_turns->setPageAspect(m_pageAspect);
    // A turn counts as hard when its lower spread is 0, or, with two pages per spread, when its
    // higher spread is the last.
    m_turns->setHardRule([this](int lower, int higher) {
        return lower == 0 || (!m_spreads.singlePage() && higher == m_spreads.spreadCount() - 1);
    });
    m_turns->reset(m_spreads.spreadCount(), 0);
    connect(m_turns, &TurnController::changed, this, &FlipbookView::repaintBook);
    // When a turn starts, pages for both spreads are requested, the sound plays and the toolbar
    // moves to the target spread.
    connect(m_turns, &TurnController::turnStarted, this, [this] {
        keepNearbyPages();
        m_sound->play();
        updateChrome();
    });
    connect(m_turns, &TurnController::spreadChanged, this, [this](int spread) {
        keepNearbyPages();
        updateChrome();
        emit spreadChanged(spread);
    });

    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(kRestMs);
    // Each drag move restarts this timer. When it fires, the held sheet counts as resting, so
    // frame() no longer marks it as moving and the next repaint is at full quality.
    connect(&m_restTimer, &QTimer::timeout, this, [this] {
        m_dragResting = true;
        repaintBook();
    });

    m_music = new BackgroundMusic(this);
    m_music->setSource(sources.music);
    m_sound = new TurnSound(this);

    m_toolbar = new PlayerToolbar(this);
    connect(m_toolbar, &PlayerToolbar::triggered, this, &FlipbookView::onTriggered);
    m_contents = new ContentsPanel(this);
    // The entries come from the manifest that loadPages read.
    m_contents->setEntries(m_manifest.contents);
    connect(m_contents, &ContentsPanel::pageChosen, this, [this](int page) { goToPage(page); });
    m_thumbnails = new ThumbnailPanel(m_cache, this);
    connect(m_thumbnails, &ThumbnailPanel::spreadChosen, this, [this](int spread) { m_turns->turnTo(spread); });
    m_zoom = new ZoomView(this);
    // When any overlay closes, focus returns here so keys turn pages again.
    for (PlayerOverlay *overlay : { static_cast<PlayerOverlay *>(m_contents),
                                    static_cast<PlayerOverlay *>(m_thumbnails), static_cast<PlayerOverlay *>(m_zoom) })
        connect(overlay, &PlayerOverlay::closed, this, [this] { setFocus(Qt::OtherFocusReason); });
    // Sets up the toolbar before the first resize has laid anything out.
    updateChrome();
}

FlipbookView::~FlipbookView() = default;

int FlipbookView::turnDuration(int bookSpeed)
{
    // Turn time scales inversely with speed. At the reference speed a turn takes 700 ms, at twice
    // that speed 350 ms and at half 1400 ms. The result is then held within 250–2000 ms.
    const int speed = std::clamp(bookSpeed, BookManifest::kMinBookSpeed, BookManifest::kMaxBookSpeed);
    return std::clamp(kReferenceTurnMs * kReferenceSpeed / speed, kMinTurnMs, kMaxTurnMs);
}

QStringList FlipbookView::loadPages(const Sources &sources)
{
    m_manifest = BookManifestReader::readFile(sources.manifest);
    const QDir pictures(sources.pictures);
    QStringList pagePaths;
    for (const QString &name : m_manifest.pageFiles)
        pagePaths.append(name.isEmpty() || sources.pictures.isEmpty() ? QString() : pictures.filePath(name));

    // The pages take the proportions most inner pictures have (a sample spread over the
    // book keeps this quick); the covers fit into them.
    QList<double> aspects;
    // The inner pages leave out the first and last; with fewer than three pages there are none.
    const qsizetype inner = std::max<qsizetype>(0, pagePaths.size() - 2);
    // Sampling stride. With 90 inner pages the step is 10, sampling pages 1, 11, … 81 (nine
    // pictures). With 5 inner pages the step is 1, so every inner page is sampled.
    const qsizetype step = std::max<qsizetype>(1, inner / kAspectSamples);
    for (qsizetype page = 1; page <= inner; page += step) {
        const QSize size = PictureLoader::pictureSize(pagePaths.at(page));
        if (size.isValid())
            aspects.append(double(size.width()) / size.height());
    }
    // If no inner picture gives a size, the front cover sets the proportions.
    if (aspects.isEmpty() && !pagePaths.isEmpty()) {
        const QSize cover = PictureLoader::pictureSize(pagePaths.first());
        if (cover.isValid())
            aspects.append(double(cover.width()) / cover.height());
    }
    // If no picture gives a size at all, kDefaultPageAspect stays in place.
    if (!aspects.isEmpty())
        m_pageAspect = std::clamp(median(aspects), BookGeometry::kMinPageAspect, BookGeometry::kMaxPageAspect);

    m_background.setSource(sources.background);
    return pagePaths;
}

void FlipbookView::play()
{
    m_playing = true;
    updateMusic();
}

void FlipbookView::pause()
{
    m_playing = false;
    updateMusic();
}

void FlipbookView::updateMusic()
{
    // Music waits for the first spread: the sound system takes a while to start. Hidden,
    // the book stays silent and plays on when shown again.
    if (m_playing && isVisible() && m_firstSpreadShown)
        m_music->play();
    else
        m_music->pause();
}

void FlipbookView::noteFirstSpreadShown()
{
    if (m_firstSpreadShown)
        return;
    m_firstSpreadShown = true;
    // Called from paintEvent; the signal, cache request and music start run after the current
    // paint returns, not inside it.
    QTimer::singleShot(0, this, [this] {
        emit firstSpreadShown();
        // With the flag now set, keepNearbyPages widens its radius from 0 to kKeptSpreads.
        keepNearbyPages();
        updateMusic();
    });
}

int FlipbookView::currentSpread() const
{
    return m_turns->currentSpread();
}

void FlipbookView::goToPage(int page, bool animated)
{
    // An empty book has no spread to go to.
    if (m_spreads.pageCount() == 0)
        return;
    const int spread = m_spreads.spreadOfPage(page);
    if (animated) {
        m_turns->turnTo(spread);
        return;
    }
    // The jump bypasses turnTo, so the cache request and toolbar refresh are done here.
    m_turns->reset(m_spreads.spreadCount(), spread);
    keepNearbyPages();
    updateChrome();
}

QString FlipbookView::spreadLabel(int spread) const
{
    const int count = m_spreads.pageCount();
    // Inner pages are numbered by their index, and the total leaves out both covers. For example,
    // a 42-page book showing pages 2 and 3 gives "2–3 / 40".
    const int inner = std::max(0, count - 2);
    QList<int> numbers;
    bool cover = false;
    bool backCover = false;
    for (int page : { m_spreads.leftPage(spread), m_spreads.rightPage(spread) }) {
        // Negative page values add neither a number nor a cover name.
        if (page < 0)
            continue;
        if (m_spreads.isCover(page))
            cover = true;
        else if (m_spreads.isBackCover(page))
            backCover = true;
        else
            numbers.append(page);
    }
    // A spread holding only covers is labelled with the cover's name; a spread with no pages gets
    // an empty label.
    if (numbers.isEmpty())
        return cover ? QStringLiteral("封面") : backCover ? QStringLiteral("封底") : QString();
    if (numbers.size() == 1)
        return QStringLiteral("%1 / %2").arg(numbers.first()).arg(inner);
    return QStringLiteral("%1–%2 / %3").arg(numbers.first()).arg(numbers.last()).arg(inner);
}

bool FlipbookView::isShown(int page) const
{
    // During a turn both spreads can be visible, so pages on either one count.
    const auto &turn = m_turns->turn();
    const QList<int> spreads
        = turn ? QList<int> { turn->lower, turn->higher } : QList<int> { m_turns->currentSpread() };
    for (int spread : spreads) {
        if (m_spreads.leftPage(spread) == page || m_spreads.rightPage(spread) == page)
            return true;
    }
    return false;
}

PageFace FlipbookView::face(int page) const
{
    // kNoPage gives a default face. kBlankPage gives a face flagged true with no picture. Any
    // other page gives the cache's current picture.
    if (page == BookSpreads::kNoPage)
        return PageFace();
    if (page == BookSpreads::kBlankPage)
        return PageFace { true, QImage() };
    return PageFace { true, m_cache->page(page) };
}

BookFrame FlipbookView::frame() const
{
    BookFrame frame;
    frame.geometry = m_geometry;
    const auto &turn = m_turns->turn();
    // The spread underneath a turn is its lower one; the higher spread supplies the faces the
    // sheet reveals.
    const int lower = turn ? turn->lower : m_turns->currentSpread();
    frame.left = face(m_spreads.leftPage(lower));
    frame.right = face(m_spreads.rightPage(lower));
    frame.edgesLeft = m_spreads.pagesBefore(lower);
    frame.edgesRight = m_spreads.pagesAfter(lower);
    if (turn) {
        const QSizeF page = m_geometry.page;
        frame.turn = BookTurn { turn->bottomCorner, turn->hard,
                                QPointF(turn->point.x() * page.width(), turn->point.y() * page.height()) };
        frame.nextLeft
            = m_spreads.singlePage() ? face(BookSpreads::kBlankPage) : face(m_spreads.leftPage(turn->higher));
        frame.nextRight = face(m_spreads.rightPage(turn->higher));
        // A dragged sheet held still for kRestMs is not marked moving.
        frame.moving = m_turns->isAnimating() || (m_turns->isDragging() && !m_dragResting);
    }
    return frame;
}

void FlipbookView::waitForPictures()
{
    m_cache->waitForDecoding();
}

QRectF FlipbookView::bookArea() const
{
    // Keeps the toolbar's height, its bottom gap and another 4 px free below the book.
    const int reserved = PlayerToolbar::kHeight + PlayerToolbar::kBottomGap + 4;
    return QRectF(0, 0, width(), std::max(0, height() - reserved));
}

void FlipbookView::relayout()
{
    // A view narrower than it is tall shows one page at a time.
    const bool single = width() < height();
    if (single != m_spreads.singlePage())
        setSinglePage(single);
    m_geometry = BookGeometry::fit(bookArea(), m_pageAspect, single);
    // Pages are decoded at device-pixel size; on a 2× screen, a 300×450 page asks for 600×900.
    m_cache->setPageSize((m_geometry.page * devicePixelRatioF()).toSize());
    m_toolbar->placeIn(size());
    for (QWidget *overlay :
         { static_cast<QWidget *>(m_contents), static_cast<QWidget *>(m_thumbnails), static_cast<QWidget *>(m_zoom) })
        overlay->setGeometry(rect());
    // The thumbnails are rebuilt on every relayout, because the spread layout can change here.
    m_thumbnails->setBook(m_spreads, m_pageAspect, [this](int spread) { return spreadLabel(spread); });
    m_thumbnails->setCurrentSpread(currentSpread());
    keepNearbyPages();
    updateChrome();
}

void FlipbookView::setSinglePage(bool single)
{
    // Remembers a page of the target spread (its left page, otherwise its right) and reopens on
    // the spread that holds that page in the new layout.
    const int spread = m_turns->targetSpread();
    const int left = m_spreads.leftPage(spread);
    const int page = left >= 0 ? left : m_spreads.rightPage(spread);
    m_spreads = BookSpreads(m_spreads.pageCount(), single);
    // If the target spread had no page on either side, the book restarts at spread 0.
    m_turns->reset(m_spreads.spreadCount(), page >= 0 ? m_spreads.spreadOfPage(page) : 0);
}

void FlipbookView::keepNearbyPages()
{
    QList<int> pages;
    // During a turn the pages of both spreads go first, with radius 0.
    if (const auto &turn = m_turns->turn()) {
        for (int spread : { turn->lower, turn->higher })
            pages.append(m_spreads.pagesNear(spread, 0));
    }
    // Until the first spread is on screen its pictures have the machine to themselves.
    const int radius = m_firstSpreadShown ? kKeptSpreads : 0;
    // Pages around the target spread follow, without duplicates; the cache gets them in this
    // order.
    for (int page : m_spreads.pagesNear(m_turns->targetSpread(), radius)) {
        if (!pages.contains(page))
            pages.append(page);
    }
    m_cache->keep(pages);
}

void FlipbookView::updateChrome()
{
    const int spread = m_turns->targetSpread();
    // For an empty book last is −1, so Next and Last stay disabled.
    const int last = m_spreads.spreadCount() - 1;
    m_toolbar->setVisible(m_spreads.pageCount() > 0);
    m_toolbar->setPageText(spreadLabel(spread));
    m_toolbar->setActionEnabled(PlayerToolbar::Action::First, spread > 0);
    m_toolbar->setActionEnabled(PlayerToolbar::Action::Previous, spread > 0);
    m_toolbar->setActionEnabled(PlayerToolbar::Action::Next, spread < last);
    m_toolbar->setActionEnabled(PlayerToolbar::Action::Last, spread < last);
    m_toolbar->setActionAvailable(PlayerToolbar::Action::Contents, m_contents->entryCount() > 0);
    m_toolbar->setActionAvailable(PlayerToolbar::Action::Music, m_music->isAvailable());
    m_toolbar->setActionChecked(PlayerToolbar::Action::Music, m_music->isEnabled());
    m_toolbar->setActionChecked(PlayerToolbar::Action::Sound, m_sound->isEnabled());
    m_toolbar->setActionChecked(PlayerToolbar::Action::FullScreen, window()->isFullScreen());
    m_toolbar->placeIn(size());
    m_thumbnails->setCurrentSpread(spread);
    setAccessibleName(QStringLiteral("杂志，%1").arg(spreadLabel(spread)));
}

void FlipbookView::onTriggered(PlayerToolbar::Action action)
{
    using Action = PlayerToolbar::Action;
    switch (action) {
    case Action::First:
        m_turns->turnTo(0);
        break;
    case Action::Previous:
        m_turns->turnBackward();
        break;
    case Action::Next:
        m_turns->turnForward();
        break;
    case Action::Last:
        m_turns->turnTo(m_spreads.spreadCount() - 1);
        break;
    case Action::Contents:
        m_contents->open();
        break;
    case Action::Thumbnails:
        m_thumbnails->open();
        break;
    case Action::Zoom:
        openZoom(m_geometry.bookRect().center());
        break;
    case Action::Music:
        m_music->setEnabled(!m_music->isEnabled());
        break;
    case Action::Sound:
        m_sound->setEnabled(!m_sound->isEnabled());
        break;
    case Action::FullScreen:
        toggleFullScreen();
        break;
    }
    // Refreshes the toolbar right away so toggled states such as Music and Sound show their new
    // value.
    updateChrome();
}

void FlipbookView::toggleFullScreen()
{
    QWidget *top = window();
    if (top->isFullScreen())
        top->showNormal();
    else
        top->showFullScreen();
    updateChrome();
}

void FlipbookView::openZoom(const QPointF &focus)
{
    if (m_spreads.pageCount() == 0)
        return;
    // A running turn is finished first, so the zoom shows the spread it lands on.
    m_turns->finishNow();
    const int spread = m_turns->currentSpread();
    auto picture = [this](int page) -> QImage {
        if (page == BookSpreads::kNoPage)
            return QImage();
        // The zoom reads pictures from their file path rather than from the cache; a blank page
        // passes an empty path.
        return ZoomView::pagePicture(page == BookSpreads::kBlankPage ? QString() : m_cache->pagePath(page),
                                     m_pageAspect);
    };
    m_zoom->showSpread(picture(m_spreads.leftPage(spread)), picture(m_spreads.rightPage(spread)), m_pageAspect,
                       kZoomOnOpen, focus);
}

void FlipbookView::repaintBook()
{
    // Repaints the union of the old and new book extents, grown by 2 px, so areas a sheet has just
    // left are repainted too.
    const QRectF extent = BookRenderer::extent(frame());
    update(extent.united(m_lastExtent).toAlignedRect().adjusted(-2, -2, 2, 2));
    m_lastExtent = extent;
}

void FlipbookView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The source rectangle is the dirty area scaled by the device pixel ratio, matching the
    // device-scaled background image.
    painter.drawImage(
        dirty, m_background.image(size(), devicePixelRatioF()),
        QRectF(QPointF(dirty.topLeft()) * devicePixelRatioF(), QSizeF(dirty.size()) * devicePixelRatioF()));
    // An empty book shows a message and counts as shown at once, so the signal and the music are
    // not held back.
    if (m_spreads.pageCount() == 0) {
        QFont font = painter.font();
        font.setPixelSize(16);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 200));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("这本杂志还没有页面"));
        noteFirstSpreadShown();
        return;
    }
    const BookFrame book = frame();
    BookRenderer::paint(painter, book);

    // The first spread counts as shown only when it is painted with no turn and every present page
    // is current in the cache.
    if (!m_firstSpreadShown && !book.turn) {
        const int spread = m_turns->currentSpread();
        bool complete = true;
        for (int page : { m_spreads.leftPage(spread), m_spreads.rightPage(spread) })
            complete = complete && (page < 0 || m_cache->isCurrent(page));
        if (complete)
            noteFirstSpreadShown();
    }
}

void FlipbookView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

FlipbookView::Hit FlipbookView::hitTest(const QPointF &position) const
{
    Hit hit;
    if (m_geometry.isEmpty() || m_spreads.pageCount() == 0)
        return hit;
    const int spread = m_turns->targetSpread();
    const QRectF left = m_geometry.leftRect();
    const QRectF right = m_geometry.rightRect();
    double outerX = 0;
    // With one page per spread only the right rectangle holds the page: its left half turns
    // backward and its right half forward.
    if (m_geometry.singlePage) {
        if (!right.contains(position))
            return hit;
        hit.leftSide = position.x() < right.center().x();
        outerX = hit.leftSide ? right.left() : right.right();
    } else if (right.contains(position) && m_spreads.rightPage(spread) != BookSpreads::kNoPage) {
        outerX = right.right();
    } else if (left.contains(position) && m_spreads.leftPage(spread) != BookSpreads::kNoPage) {
        hit.leftSide = true;
        outerX = left.left();
    } else {
        return hit;
    }
    hit.onPage = true;
    // Top or bottom is judged against the right page's centre in both modes.
    hit.bottom = position.y() > right.center().y();
    const double page = std::min(m_geometry.page.width(), m_geometry.page.height());
    // A 400×600 page gives clamp(400 × 0.22 = 88, 24, 110) = 88 px.
    const double zone = std::clamp(page * kCornerZoneFraction, double(kMinCornerZone), double(kMaxCornerZone));
    // A corner hit must lie within the zone of the page's outer edge and within the zone of its
    // top or bottom edge.
    hit.atCorner = std::abs(position.x() - outerX) < zone
        && (position.y() - right.top() < zone || right.bottom() - position.y() < zone);
    return hit;
}

QPointF FlipbookView::toPageUnits(const QPointF &position) const
{
    // Page units measure from the spine's top: x in page widths, y in page heights. A point 200 px
    // right of the spine on a 400 px page has x = 0.5.
    const QPointF local = position - m_geometry.spineTop;
    return QPointF(local.x() / m_geometry.page.width(), local.y() / m_geometry.page.height());
}

void FlipbookView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    // Clears the previous press's drag state and velocity.
    m_press = Press();
    m_press.active = true;
    m_press.position = event->position();
    m_press.lastPosition = event->position();
    m_press.lastTime = m_clock.elapsed();
    // The hit is taken at the press point; later moves do not change which side is turned.
    m_press.hit = hitTest(event->position());
}

void FlipbookView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (m_press.active) {
        const qint64 now = m_clock.elapsed();
        const qint64 elapsed = now - m_press.lastTime;
        if (elapsed > 0 && !m_geometry.isEmpty()) {
            // Speed is in page widths per second: 40 px in 20 ms on a 400 px page gives 0.1 / 0.02
            // = 5.
            const double speed
                = (position.x() - m_press.lastPosition.x()) / m_geometry.page.width() / (elapsed / 1000.0);
            // Exponential smoothing gives the newest sample a weight of 0.6.
            m_press.velocity = 0.6 * speed + 0.4 * m_press.velocity;
            m_press.lastTime = now;
            m_press.lastPosition = position;
        }
        const QPointF moved = position - m_press.position;
        if (!m_press.dragging && m_press.hit.onPage && std::hypot(moved.x(), moved.y()) > kDragDistance) {
            const Hit &hit = m_press.hit;
            // In single-page mode the left half's corner is not dragged as a corner.
            const bool atCorner = hit.atCorner && !(m_geometry.singlePage && hit.leftSide);
            // beginDrag can return false; the press then stays a click and turns the page on
            // release.
            m_press.dragging = m_turns->beginDrag(hit.leftSide, hit.bottom, toPageUnits(m_press.position), atCorner);
            if (m_press.dragging)
                setCursor(Qt::ClosedHandCursor);
        }
        if (m_press.dragging) {
            m_dragResting = false;
            // Each drag move marks the sheet as moving and restarts the rest timer.
            m_restTimer.start();
            m_turns->dragTo(toPageUnits(position));
        }
        return;
    }
    const Hit hit = hitTest(position);
    const int spread = m_turns->targetSpread();
    // While hovering, a side is turnable only if a spread lies in that direction.
    const bool turnable = hit.onPage && (hit.leftSide ? spread > 0 : spread < m_spreads.spreadCount() - 1);
    setCursor(turnable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Hovering over a turnable corner peels it back; anywhere else undoes the peel.
    if (turnable && hit.atCorner && !(m_geometry.singlePage && hit.leftSide))
        m_turns->peel(hit.leftSide, hit.bottom);
    else
        m_turns->unpeel();
}

void FlipbookView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_press.active)
        return;
    m_press.active = false;
    if (m_press.dragging) {
        // If the pointer sat still for longer than kVelocityTimeoutMs, the sheet is released with
        // zero velocity.
        const bool resting = m_clock.elapsed() - m_press.lastTime > kVelocityTimeoutMs;
        m_turns->release(resting ? 0.0 : m_press.velocity);
    } else if (m_press.hit.onPage) {
        if (m_press.hit.leftSide)
            m_turns->turnBackward();
        else
            m_turns->turnForward();
    }
    setCursor(Qt::ArrowCursor);
}

void FlipbookView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Quick clicks turn quickly: a double click is two turns, not a zoom.
    mousePressEvent(event);
}

void FlipbookView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A drag in progress keeps its state when the pointer leaves the view.
    if (!m_press.active)
        m_turns->unpeel();
}

void FlipbookView::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    // Ctrl+wheel up zooms at the pointer; Ctrl+wheel down does nothing.
    if (event->modifiers() & Qt::ControlModifier) {
        if (angle.y() > 0)
            openZoom(event->position());
        return;
    }
    // The horizontal delta is used only when there is no vertical one. Remainders smaller than a
    // step carry over, so two half notches add up to one turn.
    m_wheelDelta += angle.y() != 0 ? angle.y() : angle.x();
    // Scrolling down (a negative delta) turns forward; scrolling up turns backward.
    while (m_wheelDelta <= -kWheelStep) {
        m_turns->turnForward();
        m_wheelDelta += kWheelStep;
    }
    while (m_wheelDelta >= kWheelStep) {
        m_turns->turnBackward();
        m_wheelDelta -= kWheelStep;
    }
}

void FlipbookView::keyPressEvent(QKeyEvent *event)
{
    using Action = PlayerToolbar::Action;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        m_turns->turnForward();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Backspace:
        m_turns->turnBackward();
        break;
    case Qt::Key_Home:
        onTriggered(Action::First);
        break;
    case Qt::Key_End:
        onTriggered(Action::Last);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        onTriggered(Action::Zoom);
        break;
    case Qt::Key_T:
    case Qt::Key_C:
        // Shortcuts for features the toolbar cannot offer are ignored.
        if (m_contents->entryCount() > 0)
            onTriggered(Action::Contents);
        break;
    case Qt::Key_G:
        onTriggered(Action::Thumbnails);
        break;
    case Qt::Key_M:
        if (m_music->isAvailable())
            onTriggered(Action::Music);
        break;
    case Qt::Key_S:
        onTriggered(Action::Sound);
        break;
    case Qt::Key_F11:
    case Qt::Key_F:
        onTriggered(Action::FullScreen);
        break;
    case Qt::Key_Escape:
        // Escape leaves full screen; otherwise the event is ignored and passed on to the parent.
        if (window()->isFullScreen())
            toggleFullScreen();
        else
            event->ignore();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void FlipbookView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing or hiding re-evaluates the music, which plays only while the view is visible.
    updateMusic();
}

void FlipbookView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateMusic();
}

void FlipbookView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Full-screen changes made outside the toolbar still update its checked state.
    if (event->type() == QEvent::WindowStateChange)
        updateChrome();
}
