#include "player/core/ContentsRecord.h"

#include <QFile>

namespace {

constexpr char kInfoKey[] = "&listlist=";

} // namespace

std::optional<QByteArray> ContentsRecord::lastInfo(const QByteArray &fileBytes)
{
    // Escaped titles never hold "&", so the last "&listlist=" runs to the next "&" (or to
    // the end when the final "&" is missing, as in a truncated file).
    const qsizetype key = fileBytes.lastIndexOf(kInfoKey);
    if (key < 0)
        return std::nullopt;
    const qsizetype start = key + qsizetype(sizeof(kInfoKey) - 1);
    qsizetype end = fileBytes.indexOf('&', start);
    if (end < 0)
        end = fileBytes.size();
    return fileBytes.mid(start, end - start);
}

std::optional<QByteArray> ContentsRecord::lastInfoOfFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return std::nullopt;
    return lastInfo(file.readAll());
}
