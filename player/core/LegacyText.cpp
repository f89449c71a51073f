#include "player/core/LegacyText.h"

#include <QStringDecoder>

LegacyText::Encoding LegacyText::detect(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes); // the decoder works when its result is taken
    return utf8.hasError() ? Encoding::Gb18030 : Encoding::Utf8;
}

QString LegacyText::decode(const QByteArray &bytes, Encoding encoding)
{
    if (encoding == Encoding::Gb18030) {
        QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
        if (gb18030.isValid())
            return gb18030.decode(bytes);
        // No converter on this system: fall through and show replacement characters.
    }
    return QString::fromUtf8(bytes);
}
