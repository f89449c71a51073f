#pragma once

#include "player/core/Scene.h"

#include <QByteArray>
#include <QString>

// The outcome of reading a scene file: a scene, or the reason there is none.
struct SceneReadResult {
    bool ok = false;
    Scene scene;
    QString error;
};

// Reads scene files: UTF-8 text whose first line is "quib-scene 1", then "key=value"
// lines. Blank lines and lines starting with "#" are skipped; keys and values are trimmed;
// a later key replaces an earlier one. An unknown kind is read (kind Unknown), not refused,
// so a newer scene leaves an older player showing nothing rather than failing.
class SceneReader
{
public:
    static constexpr qsizetype kMaxSceneBytes = 64 * 1024;
    static constexpr int kMaxLines = 1000;

    // bytes: the whole file; folder: the folder the scene's file names are relative to.
    static SceneReadResult parse(const QByteArray &bytes, const QString &folder);
    static SceneReadResult readFile(const QString &path);

    // True when the bytes start like a scene file (the first line's keyword).
    static bool looksLikeScene(const QByteArray &head);
};
