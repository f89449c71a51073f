/*
 * Decodes single pixels into ColourEntry values. The constructor settles the channel masks once: a
 * bit-field picture's own masks, otherwise 5-5-5 at depth 16 and byte masks at other depths.
 * colourAt reads depths up to 8 through the colour table, copies bytes for depth 24 and plain
 * depth 32, and splits words by the masks in the remaining cases. indexAt and setIndexAt pack
 * indices with the leftmost pixel in the most significant bits.
 */
#include "tool/raster/PixelReader.h"

#include "tool/raster/RasterImage.h"

#include <bit>

namespace tool {

namespace {

// The 5-5-5 layout used for every plain 16-bit picture.
constexpr std::uint32_t kRed555 = 0x7C00;
constexpr std::uint32_t kGreen555 = 0x03E0;
constexpr std::uint32_t kBlue555 = 0x001F;

} // namespace

PixelReader::PixelReader(const RasterImage &image)
    : m_image(image)
{
    ChannelMasks masks = image.masks();
    // The stored masks of a plain picture are ignored, so masks only matter with bit fields.
    if (image.compression() != RasterImage::kBitFields) {
        if (image.depth() == 16)
            masks = { kRed555, kGreen555, kBlue555 };
        else
            masks = { 0xFF0000, 0xFF00, 0xFF };
    }
    m_red = channelFor(masks.red);
    m_green = channelFor(masks.green);
    m_blue = channelFor(masks.blue);
}

int PixelReader::indexAt(const std::uint8_t *row, int x, int depth)
{
    switch (depth) {
    case 1:
        // Pixel 0 is the top bit of byte 0. For example, x = 10 reads byte 1 shifted right by 5.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        // An even x is the high nibble, an odd x the low one.
        return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    case 8:
        return row[x];
    default:
        return 0;
    }
}

void PixelReader::setIndexAt(std::uint8_t *row, int x, int depth, int index)
{
    switch (depth) {
    case 1: {
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        // Only the lowest bit of index is used, and the other seven pixels in the byte keep their
        // bits.
        row[x >> 3] = static_cast<std::uint8_t>((index & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
        break;
    }
    case 4: {
        std::uint8_t &byte = row[x >> 1];
        if (x & 1)
            byte = static_cast<std::uint8_t>((byte & 0xF0) | (index & 0x0F));
        else
            byte = static_cast<std::uint8_t>((byte & 0x0F) | ((index & 0x0F) << 4));
        break;
    }
    case 8:
        row[x] = static_cast<std::uint8_t>(index);
        break;
    default:
        break;
    }
}

ColourEntry PixelReader::colourAt(const std::uint8_t *row, int x) const
{
    const int depth = m_image.depth();
    // Depths 1, 4 and 8 look their colour up in the picture's table by index.
    if (depth <= 8)
        return m_image.colourTable()[static_cast<std::size_t>(indexAt(row, x, depth))];
    std::uint32_t value = 0;
    if (depth == 16) {
        // The 16-bit word is stored low byte first.
        value = static_cast<std::uint32_t>(row[2 * x] | (row[2 * x + 1] << 8));
    } else if (depth == 24) {
        const std::uint8_t *p = row + 3 * x;
        // A 24-bit pixel is stored blue, green, red, which is already ColourEntry's order.
        return { p[0], p[1], p[2], 0 };
    } else {
        const std::uint8_t *p = row + 4 * x;
        if (m_image.compression() != RasterImage::kBitFields)
            return { p[0], p[1], p[2], p[3] };
        value = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
            | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    // 16-bit words and bit-field 32-bit words are split by the masks, and reserved is 0.
    return { m_blue.expand(value), m_green.expand(value), m_red.expand(value), 0 };
}

PixelReader::Channel PixelReader::channelFor(std::uint32_t mask)
{
    Channel channel;
    // A zero mask leaves bits at 0, so expand gives 0 for that channel.
    if (mask == 0)
        return channel;
    channel.mask = mask;
    // For example, mask 0x03E0 gives shift 5 and 5 bits.
    channel.shift = std::countr_zero(mask);
    channel.bits = std::bit_width(mask >> channel.shift);
    return channel;
}

std::uint8_t PixelReader::Channel::expand(std::uint32_t value) const
{
    if (bits == 0)
        return 0;
    const std::uint32_t raw = (value & mask) >> shift;
    if (bits >= 8)
        return static_cast<std::uint8_t>(raw >> (bits - 8));
    // Narrow channels are widened by repeating their bits (5 bits abcde give abcdeabc), so that
    // the largest value becomes 255 and 0 stays 0.
    std::uint32_t wide = 0;
    // For example, 5 bits with raw 31 take positions 3 and then −2: 248 | 7 gives 255. A 1-bit
    // channel is repeated eight times.
    for (int position = 8 - bits; position > -bits; position -= bits)
        wide |= position >= 0 ? raw << position : raw >> -position;
    return static_cast<std::uint8_t>(wide);
}

} // namespace tool
