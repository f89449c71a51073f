/*
 * Unpacks a GIF LZW code stream into a caller's buffer. CodeReader hands out codes of the current
 * width, and decode keeps a table that stores each string as a prefix code plus one suffix byte,
 * with its first byte and length alongside. Each code is checked, then defines the next entry from
 * the previous code, then has its string written. Decoding ends at the end code, the end of the
 * data, a bad code or a full buffer.
 */
#include "tool/formats/LzwDecoder.h"

#include <algorithm>
#include <array>
#include <memory>

namespace tool {

namespace {

constexpr int kMaxCodeWidth = 12;
constexpr int kNoCode = -1;

class CodeReader
{
public:
    explicit CodeReader(ByteView stream)
        : m_stream(stream)
    { }

    // The next code of the given width, or kNoCode when the stream has too few bits left.
    int next(int width)
    {
        // Bytes are added above the bits still held, and since width is at most 12, no more than
        // 19 bits are ever held. For example, with 3 bits left and width 9, one byte is added to
        // make 11, 9 are taken and 2 remain.
        while (m_bitCount < width) {
            if (m_position >= m_stream.size())
                return kNoCode;
            m_bits |= static_cast<std::uint32_t>(m_stream[m_position++]) << m_bitCount;
            m_bitCount += 8;
        }
        const int code = static_cast<int>(m_bits & ((1u << width) - 1));
        m_bits >>= width;
        m_bitCount -= width;
        return code;
    }

private:
    ByteView m_stream;
    std::size_t m_position = 0;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
};

struct StringTable {
    std::array<std::uint16_t, LzwDecoder::kMaxCodes> prefix;
    std::array<std::uint8_t, LzwDecoder::kMaxCodes> suffix;
    std::array<std::uint8_t, LzwDecoder::kMaxCodes> first;
    std::array<std::uint16_t, LzwDecoder::kMaxCodes> length;
};

} // namespace

LzwDecoder::Result LzwDecoder::decode(ByteView stream, int minimumCodeSize, std::span<std::uint8_t> output)
{
    if (minimumCodeSize > kMaxMinimumCodeSize)
        return { Status::BadCode, 0 };
    // Codes 0 to clearCode − 1 are literals; a minimum size of 8 gives clear 256, end 257 and a
    // first free code of 258.
    const int literalBits = std::max(minimumCodeSize, 2);
    const int clearCode = 1 << literalBits;
    const int endCode = clearCode + 1;

    auto table = std::make_unique<StringTable>();
    for (int i = 0; i < clearCode; ++i) {
        table->suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        table->first[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        table->length[static_cast<std::size_t>(i)] = 1;
    }

    CodeReader reader(stream);
    int width = literalBits + 1;
    int nextFree = endCode + 1;
    int previous = kNoCode;
    std::size_t written = 0;
    if (output.empty())
        return { Status::Full, 0 };

    for (;;) {
        const int code = reader.next(width);
        if (code == kNoCode)
            return { Status::OutOfData, written };
        if (code == clearCode) {
            width = literalBits + 1;
            nextFree = endCode + 1;
            previous = kNoCode;
            continue;
        }
        if (code == endCode)
            return { Status::EndCode, written };
        // Right after the start or a clear there is no previous string to extend, so only a
        // literal is allowed. Later, code may equal nextFree, the entry about to be defined.
        if (previous == kNoCode ? code >= clearCode : code > nextFree)
            return { Status::BadCode, written };

        if (previous != kNoCode && nextFree < kMaxCodes) {
            // The new entry is the previous string plus the first byte of this one; when this code
            // is the entry being defined, that first byte is the previous string's own.
            const auto entry = static_cast<std::size_t>(nextFree);
            const auto before = static_cast<std::size_t>(previous);
            table->prefix[entry] = static_cast<std::uint16_t>(previous);
            table->suffix[entry] = table->first[code < nextFree ? static_cast<std::size_t>(code) : before];
            table->first[entry] = table->first[before];
            table->length[entry] = static_cast<std::uint16_t>(table->length[before] + 1);
            ++nextFree;
            if (nextFree == (1 << width) && width < kMaxCodeWidth)
                ++width;
        }

        // Write the string backwards from its last byte; the part past the output is dropped.
        const std::size_t length = table->length[static_cast<std::size_t>(code)];
        const std::size_t kept = std::min(length, output.size() - written);
        std::size_t walker = static_cast<std::size_t>(code);
        // For example, a string of length 3 fills output[written + 2], then follows prefix to fill
        // + 1 and + 0; with room for only 2 bytes, kept is 2 and the last byte is passed over.
        for (std::size_t k = length; k-- > 0;) {
            if (k < kept)
                output[written + k] = table->suffix[walker];
            walker = table->prefix[walker];
        }
        written += kept;
        if (written == output.size())
            return { Status::Full, written };
        previous = code;
    }
}

} // namespace tool
