/*
 * Turns scene file bytes into a Scene. parse checks the size, the line count and the "quib-scene
 * N" header, in that order, then collects key=value lines and derives the kind from the "kind"
 * value. readFile supplies the bytes and the file's absolute folder. looksLikeScene is a cheaper
 * prefix test that parse still confirms.
 */
#include "player/core/SceneReader.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

constexpr char kMagic[] = "quib-scene";
constexpr int kSupportedVersion = 1;
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

SceneReadResult failure(const QString &error)
{
    SceneReadResult result;
    result.error = error;
    return result;
}

QByteArray withoutByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith(kUtf8ByteOrderMark) ? bytes.mid(3) : bytes;
}

// The version number of a first line "quib-scene N", or -1.
int headerVersion(const QByteArray &line)
{
    // simplified collapses runs of whitespace and drops a trailing "\r", so "quib-scene  1\r"
    // still splits into two words; "01" reads as 1, and "1x" fails.
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() != 2 || words[0] != kMagic)
        return -1;
    bool ok = false;
    const int version = words[1].toInt(&ok);
    return ok ? version : -1;
}

} // namespace

SceneReadResult SceneReader::parse(const QByteArray &bytes, const QString &folder)
{
    if (bytes.size() > kMaxSceneBytes)
        return failure(QStringLiteral("scene file is larger than %1 bytes").arg(kMaxSceneBytes));
    const QList<QByteArray> lines = withoutByteOrderMark(bytes).split('\n');
    if (lines.size() > kMaxLines)
        return failure(QStringLiteral("scene file has more than %1 lines").arg(kMaxLines));
    const int version = headerVersion(lines.first());
    if (version < 0)
        return failure(QStringLiteral("not a scene file"));
    if (version != kSupportedVersion)
        return failure(QStringLiteral("scene version %1 is not supported").arg(version));

    SceneReadResult result;
    result.scene.folder = folder;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals is 0 when the key would be empty. Only the first "=" splits, so "a=b=c" stores
        // key "a" with value "b=c".
        if (equals <= 0)
            continue; // not a setting; skipped like a comment
        result.scene.values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    result.scene.kindName = result.scene.values.value(QStringLiteral("kind"));
    result.scene.kind = SceneKindFromName(result.scene.kindName);
    result.ok = true;
    return result;
}

SceneReadResult SceneReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("cannot open %1").arg(path));
    // One byte past the limit is read, so an oversized file fails parse's size check instead of
    // being silently cut short.
    const QByteArray bytes = file.read(kMaxSceneBytes + 1);
    return parse(bytes, QFileInfo(path).absolutePath());
}

bool SceneReader::looksLikeScene(const QByteArray &head)
{
    // Only a prefix test: "quib-sceneX" passes here and is then refused by parse.
    return withoutByteOrderMark(head).startsWith(kMagic);
}
