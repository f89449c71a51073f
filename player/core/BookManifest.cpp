/*
 * Turns the bytes of a flipbook manifest into a BookManifest. The input is capped in size and
 * split on '&' into key=value pairs; then book_speed, the numbered file keys, pages and contents
 * are each checked on their own. Every bad value is noted in problems while the rest is still
 * read. readFile reads one byte past the cap, so parse can notice an oversized file and report it.
 */
#include "player/core/BookManifest.h"

#include "player/core/ContentsCodec.h"
#include "player/core/LegacyText.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace {

constexpr char kSpeedKey[] = "book_speed";
constexpr char kPagesKey[] = "pages";
constexpr char kFileKeyPrefix[] = "file";
constexpr char kContentsKey[] = "contents";
// Nine digits keep toInt within int range, at most 999,999,999.
constexpr int kMaxDigits = 9;

// A non-negative decimal without sign or spaces; -1 otherwise.
int plainNumber(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > kMaxDigits)
        return -1;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
    }
    return text.toInt();
}

bool isPlainFileName(const QString &name)
{
    // Refuses names that could point elsewhere: ".", "..", either separator, and any ':'.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

QHash<QByteArray, QByteArray> pairsOf(const QByteArray &bytes)
{
    QHash<QByteArray, QByteArray> pairs;
    for (const QByteArray &pair : bytes.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        // Pieces without '=' or with an empty key, such as "junk" or "=x", are skipped.
        if (equals <= 0)
            continue;
        // Keys are trimmed and values kept raw; a repeated key keeps its last value, since insert
        // replaces.
        pairs.insert(pair.left(equals).trimmed(), pair.mid(equals + 1));
    }
    return pairs;
}

} // namespace

BookManifest BookManifestReader::parse(const QByteArray &input)
{
    BookManifest manifest;
    QByteArray bytes = input;
    if (bytes.size() > BookManifest::kMaxManifestBytes) {
        manifest.problems.append(QStringLiteral("manifest cut at %1 bytes").arg(BookManifest::kMaxManifestBytes));
        bytes.truncate(BookManifest::kMaxManifestBytes);
    }
    const QHash<QByteArray, QByteArray> pairs = pairsOf(bytes);

    if (pairs.contains(kSpeedKey)) {
        const int speed = plainNumber(pairs.value(kSpeedKey).trimmed());
        // plainNumber gives -1 for bad text, below the minimum of 1, so both 0 and non-numbers
        // leave the default 13; values over 100 are clamped to 100.
        if (speed < BookManifest::kMinBookSpeed)
            manifest.problems.append(QStringLiteral("book_speed is not a usable number"));
        else
            manifest.bookSpeed = std::min(speed, BookManifest::kMaxBookSpeed);
    }

    int lastNamed = 0;
    // Pre-sized with empty names, so a page whose file key is missing or bad keeps an empty name.
    QStringList names(BookManifest::kMaxPages);
    for (int page = 1; page <= BookManifest::kMaxPages; ++page) {
        const auto found = pairs.constFind(kFileKeyPrefix + QByteArray::number(page));
        if (found == pairs.constEnd())
            continue;
        const QString name = LegacyText::decode(found.value().trimmed());
        if (!isPlainFileName(name)) {
            manifest.problems.append(QStringLiteral("file%1 is not a plain file name").arg(page));
            continue;
        }
        names[page - 1] = name;
        lastNamed = page;
    }

    // Example: file1 to file5 with file3 bad gives lastNamed 5. pages=3 keeps three names, while
    // pages=7 or a missing pages keeps all five, the third one empty.
    int count = lastNamed;
    if (!pairs.contains(kPagesKey)) {
        manifest.problems.append(QStringLiteral("pages is missing"));
    } else {
        const int declared = plainNumber(pairs.value(kPagesKey).trimmed());
        if (declared < 0)
            manifest.problems.append(QStringLiteral("pages is not a number"));
        else if (declared > lastNamed)
            manifest.problems.append(QStringLiteral("pages=%1 goes beyond the named files").arg(declared));
        else
            count = declared;
    }
    manifest.pageFiles = names.mid(0, count);

    if (pairs.contains(kContentsKey)) {
        manifest.hasContents = true;
        // The value goes to the codec untrimmed; the codec trims each entry itself.
        manifest.contents = ContentsCodec::parseManifestValue(pairs.value(kContentsKey));
    }
    return manifest;
}

BookManifest BookManifestReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        BookManifest manifest;
        manifest.problems.append(QStringLiteral("cannot open %1").arg(path));
        return manifest;
    }
    // Reading one byte past the cap lets parse see that the file was too long.
    return parse(file.read(BookManifest::kMaxManifestBytes + 1));
}
