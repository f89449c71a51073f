#pragma once

#include <QByteArray>
#include <optional>

// Reads the contents list "pagelist.txt": records "COUNT&listlist=INFO&" appended one after
// another, the last one current. Only the last record's INFO is of interest to the
// contents editor, which starts from it.
class ContentsRecord
{
public:
    static constexpr qsizetype kMaxFileBytes = 1024 * 1024;

    // The INFO part of the last record, or nothing when the bytes hold no record.
    static std::optional<QByteArray> lastInfo(const QByteArray &fileBytes);
    // The same, read from a file; nothing when it is missing, unreadable or too large.
    static std::optional<QByteArray> lastInfoOfFile(const QString &path);
};
