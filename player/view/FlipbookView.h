#pragma once

#include "player/core/BookManifest.h"
#include "player/core/BookSpreads.h"
#include "player/view/BookBackground.h"
#include "player/view/BookFrame.h"
#include "player/view/PlayerToolbar.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class BackgroundMusic;
class ContentsPanel;
class PageImageCache;
class ThumbnailPanel;
class TurnController;
class TurnSound;
class ZoomView;

// The turning book of a magazine: the pages a manifest names, over the background picture,
// with the magazine's music. Two pages side by side, or one when the view is narrower than
// tall. Pages turn by click, by dragging a corner, by keys (arrows, Page Up/Down, Home/End,
// Space) and by the wheel; a toolbar adds contents, thumbnails, zoom, music, page-turn
// sound and full screen.
class FlipbookView : public QWidget
{
    Q_OBJECT
public:
    struct Sources {
        QString manifest; // "flash.txt"
        QString pictures; // the folder the manifest's page files are in
        QString background; // "bg.jpg"
        QString music; // "bg.mp3"
    };

    static constexpr int kReferenceSpeed = BookManifest::kDefaultBookSpeed;
    static constexpr int kReferenceTurnMs = 700;
    static constexpr int kMinTurnMs = 250;
    static constexpr int kMaxTurnMs = 2000;
    static constexpr int kKeptSpreads = 3; // decoded on each side of the current spread
    static constexpr double kDefaultPageAspect = 2.0 / 3.0;

    explicit FlipbookView(const Sources &sources, QWidget *parent = nullptr);
    ~FlipbookView() override;

    // The length of a whole turn for a manifest's book_speed: faster for larger speeds.
    static int turnDuration(int bookSpeed);

    void play(); // starts the music (when there is music and the reader has it on)
    void pause();

    const BookManifest &manifest() const { return m_manifest; }
    const BookSpreads &spreads() const { return m_spreads; }
    double pageAspect() const { return m_pageAspect; }
    const BookGeometry &geometry() const { return m_geometry; }
    int currentSpread() const;
    // Turns the book to the spread holding page (0 the cover); animated or at once.
    void goToPage(int page, bool animated = true);
    // A label for a spread as the toolbar shows it ("封面", "2–3 / 40", ...).
    QString spreadLabel(int spread) const;

    // The frame paintEvent would draw now.
    BookFrame frame() const;
    // Waits for the pictures being decoded and takes them in (tests, measurements).
    void waitForPictures();
    // True once the current spread has been painted with every picture it needs.
    bool hasShownFirstSpread() const { return m_firstSpreadShown; }

    TurnController *turns() const { return m_turns; }
    PageImageCache *cache() const { return m_cache; }
    PlayerToolbar *toolbar() const { return m_toolbar; }
    ContentsPanel *contentsPanel() const { return m_contents; }
    ThumbnailPanel *thumbnailPanel() const { return m_thumbnails; }
    ZoomView *zoomView() const { return m_zoom; }
    BackgroundMusic *music() const { return m_music; }

signals:
    void spreadChanged(int spread);
    // The first time the opening spread is on screen with its pictures.
    void firstSpreadShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Hit {
        bool onPage = false;
        bool leftSide = false;
        bool atCorner = false;
        bool bottom = false;
    };
    struct Press {
        bool active = false;
        QPointF position;
        Hit hit;
        bool dragging = false;
        QPointF lastPosition;
        qint64 lastTime = 0;
        double velocity = 0; // page widths per second along x
    };

    // Reads the manifest and the page proportions; the page files, in reading order.
    QStringList loadPages(const Sources &sources);
    void relayout();
    void setSinglePage(bool single);
    void keepNearbyPages();
    void updateChrome();
    void onTriggered(PlayerToolbar::Action action);
    void toggleFullScreen();
    void openZoom(const QPointF &focus);
    void repaintBook();
    void updateMusic();
    void noteFirstSpreadShown();

    PageFace face(int page) const;
    bool isShown(int page) const; // on the spread shown, or on either spread of a turn
    Hit hitTest(const QPointF &position) const;
    QPointF toPageUnits(const QPointF &position) const;
    QRectF bookArea() const;

    BookManifest m_manifest;
    double m_pageAspect = kDefaultPageAspect;
    BookSpreads m_spreads;
    BookGeometry m_geometry;
    BookBackground m_background;
    QRectF m_lastExtent;
    Press m_press;
    int m_wheelDelta = 0;
    bool m_firstSpreadShown = false;
    bool m_dragResting = false; // the held sheet has not moved for a moment
    QTimer m_restTimer;
    QElapsedTimer m_clock;

    PageImageCache *m_cache = nullptr;
    TurnController *m_turns = nullptr;
    PlayerToolbar *m_toolbar = nullptr;
    ContentsPanel *m_contents = nullptr;
    ThumbnailPanel *m_thumbnails = nullptr;
    ZoomView *m_zoom = nullptr;
    BackgroundMusic *m_music = nullptr;
    TurnSound *m_sound = nullptr;
    bool m_playing = false;
};
