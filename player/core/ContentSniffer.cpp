/*
 * Classifies a file by its first bytes, checking in a fixed order: JPEG, PNG and GIF signatures,
 * then BMP with a header check, SWF, and a scene test passed to SceneReader; the first match wins,
 * otherwise Unknown. Music is told apart separately by looksLikeAudio from the same kind of head
 * bytes.
 */
#include "player/core/ContentSniffer.h"

#include "player/core/SceneReader.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Sizes of the BMP information headers in use (core, Windows 3, its extensions, V4, V5).
constexpr quint32 kBmpInfoHeaderSizes[] = { 12, 40, 52, 56, 64, 108, 124 };
// 18 bytes cover the 14-byte file header plus the 4-byte information-header size read at offset
// 14.
constexpr qsizetype kBmpMinHead = 18;

bool startsWith(const QByteArray &head, const char *signature, qsizetype length)
{
    return head.size() >= length && std::equal(signature, signature + length, head.constData());
}

bool isBmp(const QByteArray &head)
{
    if (head.size() < kBmpMinHead || !head.startsWith("BM"))
        return false;
    // The size is stored little-endian; a size not in the list rejects the file, so the letters
    // "BM" alone are not enough.
    const quint32 infoSize = qFromLittleEndian<quint32>(head.constData() + 14);
    for (quint32 size : kBmpInfoHeaderSizes) {
        if (infoSize == size)
            return true;
    }
    return false;
}

bool isSwf(const QByteArray &head)
{
    // FWS, CWS and ZWS are the uncompressed, zlib and LZMA SWF signatures; a fourth byte, the
    // version, must also be present.
    return head.size() >= 4 && (head.startsWith("FWS") || head.startsWith("CWS") || head.startsWith("ZWS"));
}

bool isMpegAudioFrame(const QByteArray &head)
{
    // Frame sync: eleven set bits, then a layer that is not "reserved".
    return head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0
        && (quint8(head[1]) & 0x06) != 0;
}

} // namespace

ContentKind ContentSniffer::sniff(const QByteArray &head)
{
    if (startsWith(head, "\xFF\xD8\xFF", 3))
        return ContentKind::Jpeg;
    if (startsWith(head, "\x89PNG\r\n\x1A\n", 8))
        return ContentKind::Png;
    if (startsWith(head, "GIF87a", 6) || startsWith(head, "GIF89a", 6))
        return ContentKind::Gif;
    if (isBmp(head))
        return ContentKind::Bmp;
    if (isSwf(head))
        return ContentKind::Swf;
    // The scene test runs only after every binary signature has failed.
    if (SceneReader::looksLikeScene(head))
        return ContentKind::Scene;
    return ContentKind::Unknown;
}

bool ContentSniffer::isPicture(ContentKind kind)
{
    return kind == ContentKind::Jpeg || kind == ContentKind::Png || kind == ContentKind::Bmp
        || kind == ContentKind::Gif;
}

bool ContentSniffer::looksLikeAudio(const QByteArray &head)
{
    if (head.startsWith("ID3") || isMpegAudioFrame(head))
        return true;
    // WAV needs 12 bytes: "RIFF", a four-byte size, then "WAVE" at offset 8.
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE")
        return true;
    if (head.startsWith("OggS") || head.startsWith("fLaC"))
        return true;
    // Any head with "ftyp" at offset 4, after a box size, counts as audio here.
    return head.size() >= 8 && head.mid(4, 4) == "ftyp";
}
