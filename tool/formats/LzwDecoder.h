#pragma once

#include "tool/formats/ByteReader.h"

#include <cstdint>
#include <span>

namespace tool {

// The GIF variant of LZW decoding: codes packed least-significant bit first, code width from
// minimum code size + 1 up to 12, a clear code and an end code. Every code is checked against
// the table before use, so a damaged stream stops with a status instead of reading or writing
// out of bounds; a full table (4096 codes) simply stops growing.
class LzwDecoder
{
public:
    static constexpr int kMaxCodes = 4096;
    static constexpr int kMaxMinimumCodeSize = 8;

    enum class Status {
        Full, // every output byte was written
        EndCode, // the end code came first
        OutOfData, // the stream ended first
        BadCode, // a code beyond the next free code, or a string code straight after a clear
    };

    struct Result {
        Status status;
        std::size_t written;
    };

    // Decodes into output in stream order and stops as soon as it is full. Minimum code sizes of 0
    // and 1 are taken as 2 (as other readers do); above 8 the stream is refused as BadCode.
    static Result decode(ByteView stream, int minimumCodeSize, std::span<std::uint8_t> output);
};

} // namespace tool
