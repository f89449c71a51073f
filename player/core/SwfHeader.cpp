#include "player/core/SwfHeader.h"

#include <QtEndian>

#include <zlib.h>

namespace {

constexpr qsizetype kSignatureBytes = 8;
constexpr int kTwipsPerPixel = 20;
constexpr int kRectFieldCountBits = 5;
// The rectangle holds at most 5 + 4 * 31 bits (17 bytes), then the rate and count (4).
constexpr qsizetype kMaxFrameFactsBytes = 21;

SwfHeaderResult failure(const QString &error)
{
    SwfHeaderResult result;
    result.error = error;
    return result;
}

class BitReader
{
public:
    explicit BitReader(const QByteArray &bytes)
        : m_bytes(bytes)
    { }

    quint32 unsignedBits(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i) {
            const auto byte = static_cast<quint8>(m_bytes[m_bit / 8]);
            value = (value << 1) | ((byte >> (7 - m_bit % 8)) & 1u);
            ++m_bit;
        }
        return value;
    }

    qint32 signedBits(int count)
    {
        if (count == 0)
            return 0;
        const quint32 raw = unsignedBits(count);
        const quint32 sign = 1u << (count - 1);
        return static_cast<qint32>(raw ^ sign) - static_cast<qint32>(sign);
    }

    qsizetype alignedByte() const { return (m_bit + 7) / 8; }

private:
    const QByteArray &m_bytes;
    qsizetype m_bit = 0;
};

// The body after the eight signature bytes, inflated for zlib movies.
QByteArray bodyStart(const QByteArray &head, char compression)
{
    const QByteArray body = head.mid(kSignatureBytes);
    if (compression == 'F')
        return body.left(kMaxFrameFactsBytes);
    QByteArray out(kMaxFrameFactsBytes, '\0');
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    const qsizetype produced = out.size() - qsizetype(stream.avail_out);
    inflateEnd(&stream);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        return QByteArray();
    return out.left(produced);
}

bool readFrameFacts(const QByteArray &body, SwfHeader &header)
{
    if (body.isEmpty())
        return false;
    BitReader bits(body);
    const int fieldBits = int(bits.unsignedBits(kRectFieldCountBits));
    const qsizetype rectBytes = (kRectFieldCountBits + 4 * fieldBits + 7) / 8;
    if (body.size() < rectBytes + 4)
        return false;
    const qint32 xMin = bits.signedBits(fieldBits);
    const qint32 xMax = bits.signedBits(fieldBits);
    const qint32 yMin = bits.signedBits(fieldBits);
    const qint32 yMax = bits.signedBits(fieldBits);
    const qsizetype at = bits.alignedByte();
    header.width = (double(xMax) - double(xMin)) / kTwipsPerPixel;
    header.height = (double(yMax) - double(yMin)) / kTwipsPerPixel;
    const auto rate = qFromLittleEndian<quint16>(body.constData() + at);
    header.frameRate = double(rate >> 8) + double(rate & 0xFF) / 256.0;
    header.frameCount = qFromLittleEndian<quint16>(body.constData() + at + 2);
    header.hasFrameFacts = true;
    return true;
}

} // namespace

SwfHeaderResult SwfHeaderReader::read(const QByteArray &head)
{
    if (head.size() < kSignatureBytes)
        return failure(QStringLiteral("too short for a Flash movie"));
    const char compression = head[0];
    if ((compression != 'F' && compression != 'C' && compression != 'Z') || head.mid(1, 2) != "WS")
        return failure(QStringLiteral("not a Flash movie"));

    SwfHeaderResult result;
    result.header.compression = compression;
    result.header.version = quint8(head[3]);
    result.header.declaredLength = qFromLittleEndian<quint32>(head.constData() + 4);
    if (compression != 'Z')
        readFrameFacts(bodyStart(head, compression), result.header);
    result.ok = true;
    return result;
}
