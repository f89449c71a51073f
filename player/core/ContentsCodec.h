#pragma once

#include "player/core/ContentsEntry.h"

#include <QByteArray>
#include <QString>

// The text form of table-of-contents entries (docs/player.md, "Contents entries").
//
// An entry is the escaped title, ":" and the page number in decimal. Entries are joined
// by "," in the contents editor's "info" argument; the editor turns every "," into "|||"
// for the manifest's "contents=" value. Titles are percent-escaped (UTF-8 bytes as %XX)
// for "%", ",", "&", "=", "|", ":" and control characters, so no title can break the
// entry, list, manifest or contents-list separators.
class ContentsCodec
{
public:
    static constexpr int kMaxEntries = 500;
    static constexpr int kMaxPage = 9999;
    static constexpr int kMaxTitleCharacters = 200;

    static QString escapeTitle(const QString &title);

    static QString formatEntry(const ContentsEntry &entry);
    // The "info" argument: entries joined by ",".
    static QString formatInfo(const ContentsEntries &entries);

    // Reads an "info" argument (separator ",") or a manifest's "contents=" value
    // (separator "|||"). Empty entries are skipped; an entry without a valid page number
    // keeps its whole text as title with page 0. At most kMaxEntries are read.
    static ContentsEntries parseInfo(const QByteArray &info);
    static ContentsEntries parseManifestValue(const QByteArray &value);
};
