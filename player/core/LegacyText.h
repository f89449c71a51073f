#pragma once

#include <QByteArray>
#include <QString>

// Text bytes from magazine files: UTF-8 from our editor, GB18030 (a superset of the code
// page 936 the original platform wrote) from older projects. Valid UTF-8 is taken as UTF-8;
// anything else is read as GB18030. Many short GB18030 texts are valid UTF-8 by chance, so
// decide once for a whole text (detect) and decode its pieces with that answer.
class LegacyText
{
public:
    enum class Encoding { Utf8, Gb18030 };

    static Encoding detect(const QByteArray &bytes);
    static QString decode(const QByteArray &bytes, Encoding encoding);
    static QString decode(const QByteArray &bytes) { return decode(bytes, detect(bytes)); }
};
