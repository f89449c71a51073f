/*
 * Maps scene kind names to SceneKind and back through one shared table, and resolves a scene's
 * file settings to paths inside its folder. Scene::filePath first refuses names through
 * IsContainedRelativePath, then checks the cleaned, joined path again against the folder itself.
 */
#include "player/core/Scene.h"

#include <QDir>

namespace {

struct KindName {
    SceneKind kind;
    const char *name;
};

// Both lookups walk this table, so a kind missing from it reads as Unknown and writes as
// "unknown"; names must match exactly, case included.
constexpr KindName kKindNames[] = {
    { SceneKind::Welcome, "welcome" },
    { SceneKind::Cover, "cover" },
    { SceneKind::BackCover, "backcover" },
    { SceneKind::Picture, "picture" },
    { SceneKind::Movie, "movie" },
    { SceneKind::Flipbook, "flipbook" },
    { SceneKind::ContentsEditor, "contents-editor" },
};

} // namespace

QString Scene::value(const QString &key, const QString &fallback) const
{
    return values.value(key, fallback);
}

QString Scene::filePath(const QString &key, const QString &fallbackName) const
{
    const QString name = values.value(key, fallbackName);
    if (!IsContainedRelativePath(name))
        return QString();
    // Backslashes become slashes before joining, so "pics\1.jpg" in folder "/m/a" gives
    // "/m/a/pics/1.jpg".
    const QString path
        = QDir::cleanPath(QDir(folder).filePath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    // The trailing slash keeps a sibling path such as "/m/ab/x" from passing as inside "/m/a".
    QString root = QDir::cleanPath(folder);
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return path.startsWith(root) ? path : QString();
}

SceneKind SceneKindFromName(const QString &name)
{
    for (const KindName &entry : kKindNames) {
        if (name == QLatin1String(entry.name))
            return entry.kind;
    }
    return SceneKind::Unknown;
}

QString SceneKindName(SceneKind kind)
{
    for (const KindName &entry : kKindNames) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("unknown");
}

bool IsContainedRelativePath(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char(':')))
        return false; // absolute, or (":") one of Qt's resource paths
    // A name like "C:x" or "c:\x" is refused here.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false; // a drive letter from the other platform
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}
