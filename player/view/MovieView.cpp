/*
 * Turns a path into one child scene widget and keeps it as the only child of a zero-margin
 * vertical layout. Movie() sniffs the file, reads scene files through SceneReader and picks a view
 * per scene kind, while SWF movies and pictures become a lone page. setScene() retires the
 * previous widget through deleteLater() and records the shown kind. The loop flag lives in m_loop,
 * so a welcome scene created later still gets it. Play() reaches flipbook and welcome scenes and
 * Loop() only welcome scenes; other kinds ignore both.
 */
#include "player/view/MovieView.h"

#include "player/core/ContentSniffer.h"
#include "player/core/SceneReader.h"
#include "player/view/ContentsEditorView.h"
#include "player/view/FlipbookView.h"
#include "player/view/PageSceneView.h"
#include "player/view/PictureLoader.h"
#include "player/view/WelcomeSceneView.h"

#include <QVBoxLayout>

MovieView::MovieView(QWidget *parent)
    : QWidget(parent)
{
    // The layout is parented to this widget, so setScene() can reach it through layout(); zero
    // margins and spacing let the scene fill the whole view.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void MovieView::Movie(const QString &path)
{
    // Stored even when the file turns out unreadable, so moviePath() reports what was asked for,
    // not what is shown.
    m_path = path;
    // Stays Unknown unless createScene() finds a kind; setScene() also forces Unknown whenever the
    // widget is null.
    SceneKind kind = SceneKind::Unknown;
    QWidget *scene = createScene(path, kind);
    setScene(scene, kind);
}

void MovieView::Play()
{
    // qobject_cast on a null QPointer (no scene, or one already destroyed) yields null, so nothing
    // is called.
    if (auto *book = qobject_cast<FlipbookView *>(m_scene.data()))
        book->play();
    else if (auto *welcome = qobject_cast<WelcomeSceneView *>(m_scene.data()))
        welcome->play();
}

void MovieView::Loop(bool loop)
{
    // Remembered even when no welcome scene is shown, so setScene() can apply it to the next one.
    m_loop = loop;
    if (auto *welcome = qobject_cast<WelcomeSceneView *>(m_scene.data()))
        welcome->setLooping(loop);
}

QWidget *MovieView::createScene(const QString &path, SceneKind &kind)
{
    // The sniffed content decides among three paths: a scene file, an SWF movie or a picture;
    // anything else yields null.
    const ContentKind content = PictureLoader::sniffFile(path);
    if (content == ContentKind::Scene) {
        const SceneReadResult read = SceneReader::readFile(path);
        // An unreadable scene file yields null with kind left Unknown, so the view ends up empty.
        if (!read.ok)
            return nullptr;
        // The kind comes from the scene file; should createFromScene() return null, setScene()
        // still resets it to Unknown.
        kind = read.scene.kind;
        return createFromScene(read.scene);
    }
    // Not a scene of ours: a Flash movie or a picture shows as a page; anything else shows nothing.
    if (content == ContentKind::Swf) {
        kind = SceneKind::Movie;
        return new PageSceneView(path, PageSceneView::Placement::Alone);
    }
    if (ContentSniffer::isPicture(content)) {
        kind = SceneKind::Picture;
        return new PageSceneView(path, PageSceneView::Placement::Alone);
    }
    return nullptr;
}

QWidget *MovieView::createFromScene(const Scene &scene)
{
    switch (scene.kind) {
    case SceneKind::Welcome:
        // The second argument of each value() and filePath() call is passed as the default for
        // that entry.
        return new WelcomeSceneView(scene.value(QStringLiteral("title"), QStringLiteral("quib")),
                                    scene.value(QStringLiteral("subtitle")), scene.value(QStringLiteral("hint")));
    case SceneKind::Cover:
        // Cover and back cover differ only in placement: the cover stands right of the spine, the
        // back cover left of it.
        return new PageSceneView(scene.filePath(QStringLiteral("source"), QStringLiteral("1.jpg")),
                                 PageSceneView::Placement::RightOfSpine);
    case SceneKind::BackCover:
        return new PageSceneView(scene.filePath(QStringLiteral("source"), QStringLiteral("1.jpg")),
                                 PageSceneView::Placement::LeftOfSpine);
    case SceneKind::Picture:
        return new PageSceneView(scene.filePath(QStringLiteral("source"), QStringLiteral("1.jpg")),
                                 PageSceneView::Placement::Alone);
    case SceneKind::Movie:
        return new PageSceneView(scene.filePath(QStringLiteral("source"), QStringLiteral("1.swf")),
                                 PageSceneView::Placement::Alone);
    case SceneKind::Flipbook: {
        // The flipbook gets four file paths, each with its own default name.
        FlipbookView::Sources sources;
        sources.manifest = scene.filePath(QStringLiteral("manifest"), QStringLiteral("flash.txt"));
        sources.pictures = scene.filePath(QStringLiteral("pictures"), QStringLiteral("pic"));
        sources.background = scene.filePath(QStringLiteral("background"), QStringLiteral("bg.jpg"));
        sources.music = scene.filePath(QStringLiteral("music"), QStringLiteral("bg.mp3"));
        return new FlipbookView(sources);
    }
    case SceneKind::ContentsEditor: {
        auto *editor
            = new ContentsEditorView(scene.filePath(QStringLiteral("records"), QStringLiteral("pagelist.txt")));
        // The editor's commands come out as this view's own fsCommand signal; Qt drops the
        // connection when setScene() later deletes the editor.
        connect(editor, &ContentsEditorView::fsCommand, this, &MovieView::fsCommand);
        return editor;
    }
    // Unknown has no view and falls through to the null return.
    case SceneKind::Unknown:
        break;
    }
    return nullptr;
}

void MovieView::setScene(QWidget *scene, SceneKind kind)
{
    if (m_scene) {
        // The old scene may be the one whose signal is being handled right now (the contents
        // editor sends "list_num" and "info" from one click): hidden, it takes no more input,
        // and it goes once control returns to the event loop.
        m_scene->hide();
        m_scene->deleteLater();
    }
    m_scene = scene;
    // A null scene never reports a kind, so shownKind() is Unknown whenever nothing is shown.
    m_kind = scene ? kind : SceneKind::Unknown;
    // Focus given to this view passes on to the scene; a null scene clears the proxy.
    setFocusProxy(scene);
    if (!scene)
        return;
    // Reparenting makes this view the owner, so the scene is freed either by a later setScene() or
    // with the view itself.
    scene->setParent(this);
    layout()->addWidget(scene);
    scene->show();
    // A newly created welcome scene takes the loop flag set earlier by Loop().
    if (auto *welcome = qobject_cast<WelcomeSceneView *>(scene))
        welcome->setLooping(m_loop);
}
