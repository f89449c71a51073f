#pragma once

#include "player/core/Scene.h"

#include <QPointer>
#include <QWidget>

// Plays the player's "movies": scene files (a welcome screen, a cover, a back cover, an
// inner page, a movie page, the turning book, the contents editor), and also plain Flash
// movies (a card with their header facts) and pictures. It stands where the original's Flash
// control stood, with the same three operations and the contents editor's commands.
//
// Every Movie() reads its file and what the scene names afresh, so loading the same path
// again after the files behind it changed shows the new content. A missing, unreadable or
// unknown file shows nothing.
class MovieView : public QWidget
{
    Q_OBJECT
public:
    explicit MovieView(QWidget *parent = nullptr);

    void Movie(const QString &path);
    void Play();
    void Loop(bool loop);

    QString moviePath() const { return m_path; }
    // What is shown: the scene's kind, or Unknown when nothing is.
    SceneKind shownKind() const { return m_kind; }
    QWidget *sceneWidget() const { return m_scene; }

signals:
    // Raised by the contents editor: "list_num", "info", "back" or "none" and its argument.
    void fsCommand(const QString &command, const QString &args);

private:
    QWidget *createScene(const QString &path, SceneKind &kind);
    QWidget *createFromScene(const Scene &scene);
    void setScene(QWidget *scene, SceneKind kind);

    QString m_path;
    SceneKind m_kind = SceneKind::Unknown;
    QPointer<QWidget> m_scene;
    bool m_loop = false;
};
