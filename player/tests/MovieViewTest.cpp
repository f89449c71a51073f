/*
 * Exercises MovieView, which loads the file passed to Movie(), shows a matching child widget
 * through sceneWidget() and reports the scene's kind through shownKind(). Each test writes its
 * files into a temporary Folder and shows the view at a fixed size through ShownView. It then
 * either casts sceneWidget() to the concrete view type or samples a grabbed pixel with pageCentre.
 * The later tests check that loading a path again reads its picture from disk again. They also
 * check that fsCommand signals from the contents editor reach a host that loads another movie from
 * inside its own slot.
 */
#include "player/view/MovieView.h"
#include "player/tests/TestPictures.h"
#include "player/view/ContentsEditorView.h"
#include "player/view/FlipbookView.h"
#include "player/view/PageSceneView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using testpictures::describe;
using testpictures::near;

namespace {

// Owns one temporary directory per test, so every path it hands out is valid only while the Folder
// lives and is removed with it.
class Folder
{
public:
    QString path(const QString &name) const { return m_folder.filePath(name); }
    QString scene(const QString &name, const QByteArray &lines)
    {
        // Every scene written here gets the version-1 header line in front, so callers pass only
        // the key=value lines.
        testpictures::writeBytes(path(name), "quib-scene 1\n" + lines);
        return path(name);
    }

private:
    QTemporaryDir m_folder;
};

QColor pageCentre(MovieView &view)
{
    auto *page = qobject_cast<PageSceneView *>(view.sceneWidget());
    // When the shown scene is not a PageSceneView (nothing loaded, or a flipbook), an invalid
    // QColor comes back and near() comparisons fail instead of crashing.
    if (!page)
        return QColor();
    const QImage image = view.grab().toImage();
    // The point is the centre of the page rectangle the page widget computes for its own size,
    // read off the whole view's grabbed image.
    return image.pixelColor(page->pageRect(page->size()).center().toPoint());
}

struct ShownView {
    ShownView()
    {
        // A fixed size keeps page layout and sampled points the same on every run.
        view.resize(584, 438);
        view.show();
    }
    MovieView view;
};

} // namespace

TEST(MovieView, MissingUnreadableAndUnknownFilesShowNothing)
{
    Folder folder;
    ShownView shown;
    const QString cases[] = {
        "c://temp//swf//66.swf",
        folder.path("absent.swf"),
        folder.scene("unknown.swf", "kind=hologram\n"),
        folder.scene("newer.swf", "kind=cover\n").replace("quib-scene 1", "quib-scene 2"),
    };
    // scene() always writes a version-1 header, so newer.swf is written again here with version 2
    // and is loaded below by its own path.
    testpictures::writeBytes(folder.path("newer.swf"), "quib-scene 2\nkind=cover\n");
    // A file with no scene header at all.
    testpictures::writeBytes(folder.path("text.swf"), "just some text");
    for (const QString &path : { cases[0], cases[1], cases[2], folder.path("newer.swf"), folder.path("text.swf") }) {
        shown.view.Movie(path);
        shown.view.Play();
        EXPECT_EQ(shown.view.sceneWidget(), nullptr) << path.toStdString();
        EXPECT_EQ(shown.view.shownKind(), SceneKind::Unknown) << path.toStdString();
        // Even when nothing is shown, the view still reports the path it was asked to load.
        EXPECT_EQ(shown.view.moviePath(), path);
    }
}

TEST(MovieView, TheCoverSceneShowsItsPictureOnTheRight)
{
    Folder folder;
    testpictures::writeSolid(folder.path("cover/1.jpg"), QSize(350, 525), QColor(200, 30, 30));
    ShownView shown;
    shown.view.Movie(folder.scene("cover/preview.swf", "kind=cover\nsource=1.jpg\n"));
    ASSERT_EQ(shown.view.shownKind(), SceneKind::Cover);
    auto *page = qobject_cast<PageSceneView *>(shown.view.sceneWidget());
    ASSERT_NE(page, nullptr);
    // The cover page must start in the right half: for a widget 584 wide, its left edge must
    // exceed 291.
    EXPECT_GT(page->pageRect(page->size()).left(), page->width() / 2 - 1);
    EXPECT_TRUE(near(pageCentre(shown.view), QColor(200, 30, 30))) << describe(pageCentre(shown.view));

    shown.view.Movie(folder.scene("cover/bottom.swf", "kind=backcover\nsource=1.jpg\n"));
    page = qobject_cast<PageSceneView *>(shown.view.sceneWidget());
    ASSERT_NE(page, nullptr);
    // The back cover mirrors this and must end in the left half.
    EXPECT_LT(page->pageRect(page->size()).right(), page->width() / 2 + 1);
}

TEST(MovieView, LoadingTheSamePathAgainShowsTheNewPicture)
{
    Folder folder;
    const QString scene = folder.scene("preview/preview.swf", "kind=picture\nsource=1.jpg\n");
    ShownView shown;
    testpictures::writeSolid(folder.path("preview/1.jpg"), QSize(700, 525), QColor(30, 170, 40));
    shown.view.Movie(scene);
    EXPECT_TRUE(near(pageCentre(shown.view), QColor(30, 170, 40))) << describe(pageCentre(shown.view));

    // The same file name gets a new colour, so the check below passes only if Movie() reads the
    // picture again instead of reusing what it showed before.
    testpictures::writeSolid(folder.path("preview/1.jpg"), QSize(700, 525), QColor(40, 60, 220));
    shown.view.Movie("c://temp//swf//66.swf"); // the reload sequence's placeholder
    shown.view.Play();
    shown.view.Movie(scene);
    shown.view.Play();
    shown.view.Loop(true);
    EXPECT_TRUE(near(pageCentre(shown.view), QColor(40, 60, 220))) << describe(pageCentre(shown.view));

    testpictures::writeSolid(folder.path("preview/1.jpg"), QSize(700, 525), QColor(230, 200, 20));
    shown.view.Movie(scene); // even without the placeholder
    EXPECT_TRUE(near(pageCentre(shown.view), QColor(230, 200, 20))) << describe(pageCentre(shown.view));
}

TEST(MovieView, MoviePagesAndPlainMoviesShowTheirCard)
{
    Folder folder;
    // A ten-byte file that carries only a movie header and filler; the page reads a version from
    // it, and the test expects 9.
    testpictures::writeBytes(folder.path("swfpre/1.swf"), QByteArray("CWS\x09\x40\x00\x00\x00xx", 10));
    ShownView shown;
    shown.view.Movie(folder.scene("swfpre/preview.swf", "kind=movie\nsource=1.swf\n"));
    ASSERT_EQ(shown.view.shownKind(), SceneKind::Movie);
    auto *page = qobject_cast<PageSceneView *>(shown.view.sceneWidget());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->content().isMovie());
    EXPECT_EQ(page->content().movie.version, 9);

    // Loading the movie file directly, without a scene file, still counts as a Movie scene.
    shown.view.Movie(folder.path("swfpre/1.swf"));
    EXPECT_EQ(shown.view.shownKind(), SceneKind::Movie);
    // A movie page that holds a picture shows the picture.
    testpictures::writeSolid(folder.path("swfpre/1.swf"), QSize(400, 300), QColor(200, 40, 200));
    // The file keeps its .swf name but now holds JPEG bytes; the expected colour shows that the
    // page goes by the file's content.
    shown.view.Movie(folder.path("swfpre/preview.swf"));
    EXPECT_TRUE(near(pageCentre(shown.view), QColor(200, 40, 200))) << describe(pageCentre(shown.view));
}

TEST(MovieView, WelcomeAndFlipbookScenes)
{
    Folder folder;
    ShownView shown;
    shown.view.Movie(folder.scene("2.swf", "kind=welcome\ntitle=quib\nhint=begin\n"));
    shown.view.Play();
    EXPECT_EQ(shown.view.shownKind(), SceneKind::Welcome);
    EXPECT_FALSE(shown.view.grab().toImage().isNull());

    testpictures::writeSolid(folder.path("all/pic/fengmian.jpg"), QSize(300, 400), QColor(200, 30, 30));
    // A one-page manifest naming fengmian.jpg, found in the folder the scene's pictures key names.
    testpictures::writeBytes(folder.path("all/flash.txt"), "&book_speed=13&pages=1&file1=fengmian.jpg&");
    shown.view.Movie(folder.scene("all/index.swf", "kind=flipbook\nmanifest=flash.txt\npictures=pic\n"));
    auto *book = qobject_cast<FlipbookView *>(shown.view.sceneWidget());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->spreads().pageCount(), 1);
    // The wait comes before the grab, so the sampled pixel comes from a drawn picture.
    book->waitForPictures();
    const QImage image = shown.view.grab().toImage();
    // The single page is expected on the right-hand side of the first spread.
    EXPECT_TRUE(near(image.pixelColor(book->geometry().rightRect().center().toPoint()), QColor(200, 30, 30)));
}

TEST(MovieView, TheContentsEditorsCommandsReachTheHost)
{
    Folder folder;
    ShownView shown;
    const QString scene = folder.scene("index/index.swf", "kind=contents-editor\nrecords=pagelist.txt\n");
    shown.view.Movie(scene);
    ASSERT_EQ(shown.view.shownKind(), SceneKind::ContentsEditor);
    // The spy is connected before the host's slot, so it records the command before the slot
    // reloads the view.
    QSignalSpy commands(&shown.view, &MovieView::fsCommand);
    // The host answers "back" by loading another movie while the editor's click is being handled.
    QObject::connect(&shown.view, &MovieView::fsCommand, &shown.view, [&](const QString &command) {
        if (command == "back")
            shown.view.Movie(scene);
    });
    auto *editor = qobject_cast<ContentsEditorView *>(shown.view.sceneWidget());
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->backButton(), Qt::LeftButton);
    // Lets any work queued by the click or by the reload run before the checks.
    QApplication::processEvents();
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.at(0).at(0).toString(), "back");
    // "back" carries an empty argument.
    EXPECT_EQ(commands.at(0).at(1).toString(), "");
    // The editor has been replaced, so the reload requested inside the click's handling took
    // effect.
    EXPECT_NE(shown.view.sceneWidget(), editor);
}

TEST(MovieView, ASaveReachesTheHostEvenWhenItReloadsBetweenTheTwoCommands)
{
    Folder folder;
    ShownView shown;
    const QString scene = folder.scene("index/index.swf", "kind=contents-editor\n");
    shown.view.Movie(scene);
    auto *editor = qobject_cast<ContentsEditorView *>(shown.view.sceneWidget());
    ASSERT_NE(editor, nullptr);
    // One entry titled Opening, on page 1.
    editor->setEntries({ { "Opening", 1 } });
    QStringList received;
    QObject::connect(&shown.view, &MovieView::fsCommand, &shown.view, [&](const QString &command, const QString &args) {
        received.append(command + "=" + args);
        if (command == "list_num")
            shown.view.Movie(scene); // a host that loads the editor again as soon as it hears the count
    });
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    // Save sends two commands in order: the entry count as list_num, then the entries as
    // title:page in info. The second still arrives although the slot reloaded the editor after the
    // first.
    EXPECT_EQ(received, (QStringList { "list_num=1", "info=Opening:1" }));
}
