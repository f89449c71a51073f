/*
 * Converts between contents entries (title and page) and two text forms, a ','-separated info form
 * and a '|||'-separated manifest form, where each entry is an escaped title, ':' and a page
 * number. Formatting cuts the title to a maximum length, percent-escapes its UTF-8 bytes that
 * would clash with either form or with the manifest's '&' and '=' syntax, and joins the entries.
 * Parsing splits on the separator, keeps at most kMaxEntries non-empty pieces, undoes the escapes,
 * decodes titles with one encoding guessed for the whole list, and reads the page after the last
 * ':'.
 */
#include "player/core/ContentsCodec.h"

#include "player/core/LegacyText.h"

#include <QList>

namespace {

constexpr char kInfoSeparator[] = ",";
constexpr char kManifestSeparator[] = "|||";
constexpr char kPageSeparator = ':';
constexpr char kHexDigits[] = "0123456789ABCDEF";

// '%' itself is escaped so decoding is unambiguous; bytes at or above 0x80 pass through, so UTF-8
// titles stay readable.
bool needsEscape(unsigned char byte)
{
    switch (byte) {
    case '%':
    case ',':
    case '&':
    case '=':
    case '|':
    case ':':
        return true;
    default:
        return byte < 0x20 || byte == 0x7F;
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray percentDecode(const QByteArray &escaped)
{
    QByteArray bytes;
    bytes.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        // A '%' without two hex digits after it is kept as it stands, for example "100%" or "%zz".
        if (escaped[i] == '%' && i + 2 < escaped.size() && hexValue(escaped[i + 1]) >= 0
            && hexValue(escaped[i + 2]) >= 0) {
            bytes.append(char(hexValue(escaped[i + 1]) * 16 + hexValue(escaped[i + 2])));
            i += 2;
        } else {
            bytes.append(escaped[i]);
        }
    }
    return bytes;
}

// The page number after the last ':', when it is a plain decimal in range.
int pageNumber(const QByteArray &digits)
{
    // Returns 0, meaning no page, for empty, non-digit or over-four-digit text and for numbers
    // above kMaxPage.
    if (digits.isEmpty() || digits.size() > 4)
        return 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
    }
    const int page = digits.toInt();
    return page <= ContentsCodec::kMaxPage ? page : 0;
}

QString titleOf(const QByteArray &escaped, LegacyText::Encoding encoding)
{
    return LegacyText::decode(percentDecode(escaped), encoding).trimmed();
}

ContentsEntry parseEntry(const QByteArray &text, LegacyText::Encoding encoding)
{
    // Splitting at the last ':' keeps earlier colons in the title: "Part 1: Intro:12" gives the
    // title "Part 1: Intro" and page 12.
    const qsizetype colon = text.lastIndexOf(kPageSeparator);
    if (colon >= 0) {
        const int page = pageNumber(text.mid(colon + 1).trimmed());
        if (page > 0)
            return { titleOf(text.left(colon), encoding), page };
    }
    // When no usable page follows the colon, the whole text becomes the title with page 0:
    // "Intro:x" stays "Intro:x".
    return { titleOf(text, encoding), 0 };
}

ContentsEntries parseEntries(const QByteArray &text, const char *separator)
{
    // One program wrote the whole list in one encoding: decide it once for all titles.
    const LegacyText::Encoding encoding = LegacyText::detect(percentDecode(text));
    ContentsEntries entries;
    qsizetype start = 0;
    const qsizetype separatorLength = qstrlen(separator);
    // Allowing start to equal the size reads a final empty piece after a trailing separator, which
    // is skipped like the empty pieces from doubled separators; reading stops after kMaxEntries
    // entries.
    while (start <= text.size() && entries.size() < ContentsCodec::kMaxEntries) {
        qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            end = text.size();
        const QByteArray piece = text.mid(start, end - start).trimmed();
        if (!piece.isEmpty())
            entries.append(parseEntry(piece, encoding));
        // For "A:1|||B:2", the first separator is found at 3, so the next piece starts at 6.
        start = end + separatorLength;
    }
    return entries;
}

} // namespace

QString ContentsCodec::escapeTitle(const QString &title)
{
    QString kept = title.left(kMaxTitleCharacters);
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1); // never cut a character in two
    // Escaping works on UTF-8 bytes: ',' (0x2C) becomes "%2C", and the bytes of accented letters
    // are left as they are.
    const QByteArray bytes = kept.toUtf8();
    QByteArray escaped;
    escaped.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            escaped.append('%');
            escaped.append(kHexDigits[byte >> 4]);
            escaped.append(kHexDigits[byte & 0xF]);
        } else {
            escaped.append(c);
        }
    }
    return QString::fromUtf8(escaped);
}

QString ContentsCodec::formatEntry(const ContentsEntry &entry)
{
    // For example, the entry {"A, B", 3} becomes "A%2C B:3".
    return escapeTitle(entry.title) + QLatin1Char(kPageSeparator) + QString::number(entry.page);
}

QString ContentsCodec::formatInfo(const ContentsEntries &entries)
{
    QStringList parts;
    // Only the first kMaxEntries entries are written, the same cap parsing applies.
    for (const ContentsEntry &entry : entries.mid(0, kMaxEntries))
        parts.append(formatEntry(entry));
    return parts.join(QLatin1String(kInfoSeparator));
}

ContentsEntries ContentsCodec::parseInfo(const QByteArray &info)
{
    return parseEntries(info, kInfoSeparator);
}

ContentsEntries ContentsCodec::parseManifestValue(const QByteArray &value)
{
    return parseEntries(value, kManifestSeparator);
}
