/*
 * Checks that file kinds are recognised from leading bytes alone, and that SWF headers give
 * version, frame size, rate and count for uncompressed, zlib and LZMA movies. movieBody builds by
 * hand the uncompressed part that follows the 8-byte header. movie prepends that header for a
 * chosen compression letter, and lzmaBody wraps a body the way an LZMA movie stores it.
 * SwfHeaderReader::read reports ok once the header itself is recognised. It sets hasFrameFacts
 * only when the rectangle, rate and count could be reached, so a damaged body still yields a
 * usable header.
 */
#include "player/core/ContentSniffer.h"
#include "player/core/SwfHeader.h"

#include <QtEndian>

#include <gtest/gtest.h>
#include <lzma.h>

namespace {

// An uncompressed movie header: a 550 x 400 pixel frame at 24.5 fps with 120 frames.
QByteArray movieBody()
{
    // RECT with 15-bit fields: 0, 11000, 0, 8000 twips.
    QByteArray rect;
    // bits holds the pending bits and count says how many there are. put shifts each value out
    // from its top bit down and flushes a byte at every eighth bit.
    quint64 bits = 0;
    int count = 0;
    auto put = [&](quint32 value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            bits = (bits << 1) | ((value >> i) & 1u);
            if (++count == 8) {
                rect.append(char(bits & 0xFF));
                bits = 0;
                count = 0;
            }
        }
    };
    // The leading 5-bit field gives the width of the four coordinates, 15 bits each; at 20 twips
    // per pixel, 11000 and 8000 give 550 and 400.
    put(15, 5);
    put(0, 15);
    put(11000, 15);
    put(0, 15);
    put(8000, 15);
    // 5 + 4 × 15 = 65 bits fill eight bytes with one bit left over. That bit is shifted to the top
    // of a ninth byte, padded with zeros.
    if (count > 0)
        rect.append(char((bits << (8 - count)) & 0xFF));
    // The frame rate is 8.8 fixed point with the fraction byte first: 0x80 / 256 = 0.5, added to
    // 24.
    rect.append('\x80'); // 0.5
    rect.append('\x18'); // 24
    // The frame count is a little-endian 16-bit value, low byte first.
    rect.append('\x78'); // 120 frames
    rect.append('\x00');
    return rect + QByteArray(40, '\0');
}

QByteArray movie(char compression, const QByteArray &body)
{
    QByteArray head;
    head.append(compression);
    head.append("WS");
    head.append(char(10));
    quint32 length = 0;
    // The declared length is always that of the uncompressed movie, 8 header bytes plus movieBody,
    // whatever body is passed in. The reader must report this value as declaredLength.
    qToLittleEndian<quint32>(quint32(8 + movieBody().size()), &length);
    // qToLittleEndian stores into the local variable, so the four appended bytes are little-endian
    // on any host.
    head.append(reinterpret_cast<const char *>(&length), 4);
    return head + body;
}

// The body of an LZMA movie: compressed length, the five property bytes, then the raw
// LZMA1 stream. The properties then declare the dictionary size given, whatever the
// encoder used.
QByteArray lzmaBody(const QByteArray &plain, quint32 declaredDictionarySize)
{
    lzma_options_lzma options;
    // Preset 6 supplies the encoder options; only the dictionary size written into the properties
    // is replaced afterwards.
    lzma_lzma_preset(&options, 6);
    lzma_filter filters[2] = { { LZMA_FILTER_LZMA1, &options }, { LZMA_VLI_UNKNOWN, nullptr } };
    QByteArray properties(5, '\0');
    EXPECT_EQ(lzma_properties_encode(&filters[0], reinterpret_cast<uint8_t *>(properties.data())), LZMA_OK);
    // Bytes 1 to 4 of the five LZMA property bytes hold the dictionary size, little-endian; byte 0
    // stays as encoded.
    qToLittleEndian<quint32>(declaredDictionarySize, properties.data() + 1);

    lzma_stream stream = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_raw_encoder(&stream, filters), LZMA_OK);
    // The output buffer is 1024 bytes larger than the input so that one LZMA_FINISH call can write
    // the whole stream. The unused tail, measured by avail_out, is cut off afterwards.
    QByteArray compressed(plain.size() + 1024, '\0');
    stream.next_in = reinterpret_cast<const uint8_t *>(plain.constData());
    stream.avail_in = size_t(plain.size());
    stream.next_out = reinterpret_cast<uint8_t *>(compressed.data());
    stream.avail_out = size_t(compressed.size());
    EXPECT_EQ(lzma_code(&stream, LZMA_FINISH), LZMA_STREAM_END);
    compressed.truncate(compressed.size() - qsizetype(stream.avail_out));
    lzma_end(&stream);

    quint32 length = 0;
    qToLittleEndian<quint32>(quint32(compressed.size()), &length);
    // The length prefix counts only the compressed stream, not the five property bytes.
    return QByteArray(reinterpret_cast<const char *>(&length), 4) + properties + compressed;
}

} // namespace

TEST(ContentSniffer, ContentDecidesNotTheName)
{
    // The two "BM" rows differ only at byte 14, so Bmp needs more than the two-letter prefix, and
    // a bare "BM" is Unknown. The explicit length 18 keeps the embedded zero bytes; building from
    // a plain literal stops at the first zero.
    const struct {
        QByteArray head;
        ContentKind kind;
    } cases[] = {
        { "\xFF\xD8\xFF\xE0\x00\x10JFIF", ContentKind::Jpeg },
        { "\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", ContentKind::Png },
        { QByteArray("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 18), ContentKind::Bmp },
        { QByteArray("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x99\x00\x00\x00", 18), ContentKind::Unknown },
        { "BM", ContentKind::Unknown },
        { "GIF89a\x01\x00", ContentKind::Gif },
        { "FWS\x08\x10\x00\x00\x00", ContentKind::Swf },
        { "CWS\x0A\x10\x00\x00\x00", ContentKind::Swf },
        { "ZWS\x0D\x10\x00\x00\x00", ContentKind::Swf },
        { "quib-scene 1\nkind=cover\n", ContentKind::Scene },
        { "\xFF\xD8", ContentKind::Unknown },
        { "", ContentKind::Unknown },
        { "quib player filler\r\n", ContentKind::Unknown },
    };
    // The hex dump of the head labels any failing case.
    for (const auto &c : cases)
        EXPECT_EQ(ContentSniffer::sniff(c.head), c.kind) << c.head.toHex().constData();
}

// A magazine's bg.mp3 may hold filler text. looksLikeAudio must accept common audio starts and
// reject that text, image data and empty input.
TEST(ContentSniffer, MusicIsToldFromTheFillerFile)
{
    EXPECT_TRUE(ContentSniffer::looksLikeAudio("ID3\x03\x00"));
    EXPECT_TRUE(ContentSniffer::looksLikeAudio("\xFF\xFB\x90\x64"));
    EXPECT_TRUE(ContentSniffer::looksLikeAudio(QByteArray("RIFF\x24\x08\x00\x00WAVEfmt ", 16)));
    EXPECT_TRUE(ContentSniffer::looksLikeAudio("OggS\x00\x02"));
    EXPECT_FALSE(ContentSniffer::looksLikeAudio("quib player filler\r\n"));
    EXPECT_FALSE(ContentSniffer::looksLikeAudio("\xFF\xD8\xFF\xE0"));
    EXPECT_FALSE(ContentSniffer::looksLikeAudio(""));
}

TEST(SwfHeader, ReadsTheFrameFactsOfPlainZlibAndLzmaMovies)
{
    // All four movies share one body and declare version 10, so every field checked below has a
    // single expected value.
    const QByteArray plain = movie('F', movieBody());
    const QByteArray zlib = movie('C', qCompress(movieBody()).mid(4)); // qCompress prefixes a length
    const QByteArray lzma = movie('Z', lzmaBody(movieBody(), 1u << 20));
    // A header may declare the largest dictionary; reading the frame facts still works.
    const QByteArray hugeDictionary = movie('Z', lzmaBody(movieBody(), 0xFFFFFFFFu));
    for (const QByteArray &bytes : { plain, zlib, lzma, hugeDictionary }) {
        const SwfHeaderResult result = SwfHeaderReader::read(bytes);
        // ASSERT ends this iteration at once and prints the reader's error text.
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.header.version, 10);
        EXPECT_TRUE(result.header.hasFrameFacts);
        EXPECT_DOUBLE_EQ(result.header.width, 550.0);
        EXPECT_DOUBLE_EQ(result.header.height, 400.0);
        EXPECT_DOUBLE_EQ(result.header.frameRate, 24.5);
        EXPECT_EQ(result.header.frameCount, 120);
        EXPECT_EQ(result.header.declaredLength, quint32(8 + movieBody().size()));
    }
}

TEST(SwfHeader, ShortAndDamagedMoviesGiveWhatTheyHold)
{
    // Only the length and part of the five property bytes follow the header. The result is still
    // ok, still reports 'Z', and has no frame facts.
    const SwfHeaderResult lzmaCut = SwfHeaderReader::read(movie('Z', "\x10\x00\x00\x00\x5D\x00\x00"));
    ASSERT_TRUE(lzmaCut.ok);
    EXPECT_EQ(lzmaCut.header.compression, 'Z');
    EXPECT_FALSE(lzmaCut.header.hasFrameFacts);

    const SwfHeaderResult badProperties
        = SwfHeaderReader::read(movie('Z', lzmaBody(movieBody(), 1u << 20).replace(4, 1, "\xFF")));
    ASSERT_TRUE(badProperties.ok);
    EXPECT_FALSE(badProperties.header.hasFrameFacts);

    // Twelve bytes keep the length, the five properties and only three bytes of compressed data.
    const SwfHeaderResult lzmaTruncated = SwfHeaderReader::read(movie('Z', lzmaBody(movieBody(), 1u << 20).left(12)));
    ASSERT_TRUE(lzmaTruncated.ok);
    EXPECT_FALSE(lzmaTruncated.header.hasFrameFacts);

    // Five bytes of body are fewer than the nine the rectangle needs.
    const SwfHeaderResult cut = SwfHeaderReader::read(movie('F', movieBody().left(5)));
    ASSERT_TRUE(cut.ok);
    EXPECT_FALSE(cut.header.hasFrameFacts);

    const SwfHeaderResult broken = SwfHeaderReader::read(movie('C', "not zlib at all"));
    ASSERT_TRUE(broken.ok);
    EXPECT_FALSE(broken.header.hasFrameFacts);

    // The widest rectangle: 31-bit fields need 17 bytes plus 4.
    const SwfHeaderResult wide = SwfHeaderReader::read(movie('F', QByteArray(21, '\xFF')));
    ASSERT_TRUE(wide.ok);
    EXPECT_TRUE(wide.header.hasFrameFacts);
    // All-ones bytes give a 31-bit field width. 5 + 4 × 31 = 129 bits round up to 17 bytes, and 4
    // more hold the rate and count, so 21 bytes succeed and 20 do not.
    EXPECT_FALSE(SwfHeaderReader::read(movie('F', QByteArray(20, '\xFF'))).header.hasFrameFacts);

    // Three bytes are shorter than the 8-byte header, and an unknown compression letter is
    // refused. Both give ok false.
    EXPECT_FALSE(SwfHeaderReader::read("FWS").ok);
    EXPECT_FALSE(SwfHeaderReader::read("XWS\x0A\x00\x00\x00\x00").ok);
}
