/*
 * Reads a Flash movie's header from its first bytes. read checks the signature and takes the
 * version and declared length from the fixed eight bytes. bodyStart then decompresses (zlib or
 * LZMA) or copies just enough of the body for readFrameFacts to decode the frame rectangle, rate
 * and count. A decompression failure or a short body leaves hasFrameFacts false without failing
 * the read.
 */
#include "player/core/SwfHeader.h"

#include <QtEndian>

#include <lzma.h>
#include <zlib.h>

#include <cstdlib>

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

// Reads bits most significant first from a byte array it only references, so the array must
// outlive the reader; readFrameFacts checks the size before reading past the first byte.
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
        // Sign extension by flip and subtract: for count 3 and raw 0b101 (5), (5 ^ 4) - 4 = -3.
        const quint32 sign = 1u << (count - 1);
        return static_cast<qint32>(raw ^ sign) - static_cast<qint32>(sign);
    }

    // Index of the first whole byte after the bits read so far, for example 9 after 69 bits.
    qsizetype alignedByte() const { return (m_bit + 7) / 8; }

private:
    const QByteArray &m_bytes;
    qsizetype m_bit = 0;
};

// LZMA movies follow the signature with the compressed length (4 bytes) and the five
// bytes of LZMA properties; the raw LZMA1 stream comes after them.
constexpr qsizetype kLzmaCompressedLengthBytes = 4;
constexpr qsizetype kLzmaPropertiesBytes = 5;

QByteArray inflateStart(const QByteArray &body)
{
    QByteArray out(kMaxFrameFactsBytes, '\0');
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // One call fills at most the 21-byte buffer. Z_BUF_ERROR counts as success because the buffer
    // fills, or the given bytes end, before the stream does.
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    const qsizetype produced = out.size() - qsizetype(stream.avail_out);
    inflateEnd(&stream);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        return QByteArray();
    return out.left(produced);
}

// Only the first few bytes are wanted, and a match can reach back no further than what was
// already produced, so the smallest dictionary serves whatever size the movie declares:
// a hostile header cannot make us allocate its 4 GiB.
QByteArray unLzmaStart(const QByteArray &body)
{
    const qsizetype dataStart = kLzmaCompressedLengthBytes + kLzmaPropertiesBytes;
    if (body.size() <= dataStart)
        return QByteArray();
    // Decoding the properties allocates the LZMA1 options, which are freed once the decoder has
    // been set up.
    lzma_filter filters[2] = { { LZMA_FILTER_LZMA1, nullptr }, { LZMA_VLI_UNKNOWN, nullptr } };
    const auto *properties = reinterpret_cast<const uint8_t *>(body.constData() + kLzmaCompressedLengthBytes);
    if (lzma_properties_decode(&filters[0], nullptr, properties, kLzmaPropertiesBytes) != LZMA_OK)
        return QByteArray();
    static_cast<lzma_options_lzma *>(filters[0].options)->dict_size = LZMA_DICT_SIZE_MIN;

    QByteArray out(kMaxFrameFactsBytes, '\0');
    lzma_stream stream = LZMA_STREAM_INIT;
    const lzma_ret started = lzma_raw_decoder(&stream, filters);
    std::free(filters[0].options);
    if (started != LZMA_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<const uint8_t *>(body.constData() + dataStart);
    stream.avail_in = size_t(body.size() - dataStart);
    stream.next_out = reinterpret_cast<uint8_t *>(out.data());
    stream.avail_out = size_t(out.size());
    // As with zlib, LZMA_BUF_ERROR is accepted, since only the first bytes were asked for.
    const lzma_ret status = lzma_code(&stream, LZMA_RUN);
    const qsizetype produced = out.size() - qsizetype(stream.avail_out);
    lzma_end(&stream);
    if (status != LZMA_OK && status != LZMA_STREAM_END && status != LZMA_BUF_ERROR)
        return QByteArray();
    return out.left(produced);
}

// The body after the eight signature bytes, decompressed as far as the frame facts.
QByteArray bodyStart(const QByteArray &head, char compression)
{
    const QByteArray body = head.mid(kSignatureBytes);
    switch (compression) {
    case 'C':
        return inflateStart(body);
    case 'Z':
        return unLzmaStart(body);
    default:
        // 'F' movies are stored uncompressed; any other letter never reaches this point, because
        // read refuses it.
        return body.left(kMaxFrameFactsBytes);
    }
}

bool readFrameFacts(const QByteArray &body, SwfHeader &header)
{
    if (body.isEmpty())
        return false;
    BitReader bits(body);
    const int fieldBits = int(bits.unsignedBits(kRectFieldCountBits));
    // The rectangle's size in whole bytes: with 15-bit fields, (5 + 60 + 7) / 8 = 9, so 13 bytes
    // are needed once the rate and count are added.
    const qsizetype rectBytes = (kRectFieldCountBits + 4 * fieldBits + 7) / 8;
    if (body.size() < rectBytes + 4)
        return false;
    const qint32 xMin = bits.signedBits(fieldBits);
    const qint32 xMax = bits.signedBits(fieldBits);
    const qint32 yMin = bits.signedBits(fieldBits);
    const qint32 yMax = bits.signedBits(fieldBits);
    const qsizetype at = bits.alignedByte();
    // Twips to pixels: xMin 0 and xMax 11000 give a width of 550.
    header.width = (double(xMax) - double(xMin)) / kTwipsPerPixel;
    header.height = (double(yMax) - double(yMin)) / kTwipsPerPixel;
    const auto rate = qFromLittleEndian<quint16>(body.constData() + at);
    // The rate is 8.8 fixed point stored little-endian: bytes 0x80 0x0C give 0x0C80, which is 12 +
    // 128 / 256 = 12.5 frames per second.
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
    // The result is ignored: a header whose frame facts cannot be read is still ok, with
    // hasFrameFacts false.
    readFrameFacts(bodyStart(head, compression), result.header);
    result.ok = true;
    return result;
}
