#pragma once

#include <QMap>
#include <QString>

// What a scene file asks the player to show.
enum class SceneKind {
    Welcome, // the product's name and a hint to begin
    Cover, // a cover picture as the right half of a spread
    BackCover, // a back cover picture as the left half of a spread
    Picture, // one inner picture page
    Movie, // one inner movie page (a card with the movie's header facts)
    Flipbook, // the turning book of a manifest
    ContentsEditor, // the form that edits the table of contents
    Unknown,
};

// A parsed scene file: its kind and its key=value settings. Paths in the values are
// relative to the scene's own folder; resolve them with Scene::filePath.
struct Scene {
    SceneKind kind = SceneKind::Unknown;
    QString kindName; // as written in the file
    QString folder; // the folder holding the scene file
    QMap<QString, QString> values; // every key=value line, kind included

    QString value(const QString &key, const QString &fallback = QString()) const;

    // The file named by key, or fallbackName when the key is absent, inside folder.
    // Empty when the name would leave the scene's folder (absolute, or with a ".."
    // component) or is empty.
    QString filePath(const QString &key, const QString &fallbackName) const;
};

// "welcome", "cover", ... as written in scene files; Unknown for any other text.
SceneKind SceneKindFromName(const QString &name);
QString SceneKindName(SceneKind kind);

// True when name is a relative path that stays inside the folder it is resolved against.
bool IsContainedRelativePath(const QString &name);
