// Renders a player scene off screen to a PNG, for looking at the player without a display:
//   player-scene-shot SCENE OUT.png [WIDTH HEIGHT] [--spread N] [--turn X Y] [--hard]
//                     [--back] [--contents] [--thumbnails] [--zoom]
// --turn holds a turning sheet with its corner at (X, Y) in page units (x from -1 to 1
// across the spread, y from 0 to 1 down the page): the next sheet, or with --back the
// previous one.
#include "player/view/ContentsPanel.h"
#include "player/view/FlipbookView.h"
#include "player/view/MovieView.h"
#include "player/view/PlayerToolbar.h"
#include "player/view/ThumbnailPanel.h"
#include "player/view/TurnController.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: player-scene-shot SCENE OUT.png [WIDTH HEIGHT] [options]\n");
        return 2;
    }
    QSize size(1280, 800);
    if (arguments.size() >= 5 && !arguments.at(3).startsWith("--"))
        size = QSize(arguments.at(3).toInt(), arguments.at(4).toInt());

    MovieView view;
    view.resize(size);
    view.Movie(arguments.at(1));
    view.show();
    QApplication::processEvents();
    auto *book = qobject_cast<FlipbookView *>(view.sceneWidget());
    if (book) {
        const int spread = arguments.indexOf("--spread");
        if (spread > 0)
            book->goToPage(book->spreads().rightPage(arguments.at(spread + 1).toInt()) >= 0
                               ? book->spreads().rightPage(arguments.at(spread + 1).toInt())
                               : book->spreads().leftPage(arguments.at(spread + 1).toInt()),
                           false);
        book->waitForPictures();
        const int turn = arguments.indexOf("--turn");
        if (turn > 0) {
            const QPointF point(arguments.at(turn + 1).toDouble(), arguments.at(turn + 2).toDouble());
            const bool fromLeft = arguments.contains("--back");
            book->turns()->beginDrag(fromLeft, point.y() > 0.5, point, true);
            book->waitForPictures();
        }
        if (arguments.contains("--contents"))
            book->contentsPanel()->open();
        if (arguments.contains("--thumbnails")) {
            book->thumbnailPanel()->open();
            QApplication::processEvents();
            book->waitForPictures();
            QTest::qWait(200);
            book->waitForPictures();
        }
        if (arguments.contains("--zoom"))
            book->toolbar()->button(PlayerToolbar::Action::Zoom)->click();
    }
    QTest::qWait(50);
    QApplication::processEvents();
    if (!view.grab().save(arguments.at(2))) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
