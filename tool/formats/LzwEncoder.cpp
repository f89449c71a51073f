/*
 * Turns a picture's palette indices into a GIF LZW code stream. The current string is extended
 * pixel by pixel through a flat table indexed by string code and pixel. When an extension is
 * unknown, the current code goes out, the extension gets the next free code, and the pixel starts
 * a new string. CodeWriter packs the codes least-significant bit first.
 */
#include "tool/formats/LzwEncoder.h"

#include "tool/raster/PixelReader.h"
#include "tool/raster/RasterImage.h"

#include <algorithm>
#include <vector>

namespace tool {

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeWidth = 12;
constexpr int kNoString = -1;

class CodeWriter
{
public:
    void put(int code, int width)
    {
        m_bits |= static_cast<std::uint32_t>(code) << m_bitCount;
        m_bitCount += width;
        while (m_bitCount >= 8) {
            m_bytes.push_back(static_cast<char>(m_bits & 0xFF));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }
    std::string finish()
    {
        if (m_bitCount > 0)
            m_bytes.push_back(static_cast<char>(m_bits & 0xFF));
        return std::move(m_bytes);
    }

private:
    std::string m_bytes;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
};

} // namespace

std::string LzwEncoder::encode(const RasterImage &image, int minimumCodeSize)
{
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    // codes[string × 256 + pixel] is the code of that string extended by the pixel, 0 for none.
    std::vector<std::uint16_t> codes(static_cast<std::size_t>(kMaxCodes) * 256, 0);
    CodeWriter out;
    int width = minimumCodeSize + 1;
    int nextFree = clearCode + 2;
    int current = kNoString;

    out.put(clearCode, width);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t *row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            const int pixel = PixelReader::indexAt(row, x, image.depth());
            if (current == kNoString) {
                current = pixel;
                continue;
            }
            const auto slot = static_cast<std::size_t>(current) * 256 + static_cast<std::size_t>(pixel);
            if (codes[slot] != 0) {
                current = codes[slot];
                continue;
            }
            out.put(current, width);
            const int added = nextFree++;
            codes[slot] = static_cast<std::uint16_t>(added);
            // The decoder defines each entry one code later. With 8-bit codes, 512 is added right
            // after the code on which the decoder defines 511 and widens, so both move to 10 bits
            // for the next code.
            if (added == (1 << width) && width < kMaxCodeWidth)
                ++width;
            current = pixel;
            // At 4096 entries the pixel just taken goes out alone, a clear follows, both at 12
            // bits, and the table is emptied.
            if (nextFree == kMaxCodes) {
                out.put(current, width);
                out.put(clearCode, width);
                std::fill(codes.begin(), codes.end(), 0);
                width = minimumCodeSize + 1;
                nextFree = clearCode + 2;
                current = kNoString;
            }
        }
    }
    if (current != kNoString)
        out.put(current, width);
    out.put(endCode, width);
    return out.finish();
}

} // namespace tool
