/*
 * Owns a pixel block whose rows are padded to four bytes, with a colour table at depths up to 8,
 * and transforms it in place. create is the one allocator: it clears the picture, checks
 * PictureLimits and then zero-allocates. resample, rotate and changeDepth first move the current
 * picture into a local source, build the result through create, and move the source back if create
 * fails, so a failed call leaves the picture as it was. Bit-field pixels are read through
 * PixelReader. mirror and rotate only handle whole-byte depths.
 */
#include "tool/raster/RasterImage.h"

#include "tool/raster/NearestNeighbourMap.h"
#include "tool/raster/PictureLimits.h"
#include "tool/raster/PixelReader.h"

#include <algorithm>
#include <cstring>

namespace tool {

namespace {

// Depth 1 gives 2 entries, depth 4 gives 16 and depth 8 gives 256; deeper pictures have no table.
int tableSizeFor(int depth)
{
    return depth <= 8 ? 1 << depth : 0;
}

// The picked pixels of a bit-field row, re-expressed plainly: 5-5-5 at depth 16 and blue,
// green, red, 0 at depth 32.
void stretchBitFieldRow(const PixelReader &reader, const std::uint8_t *source, std::uint8_t *target,
                        std::span<const int> columns, int depth)
{
    for (const int column : columns) {
        const ColourEntry colour = reader.colourAt(source, column);
        if (depth == 16) {
            // Each channel keeps its top 5 bits. For example, red 255, green 128 and blue 0 give
            // 0x7E00, stored low byte first.
            const int value = ((colour.red >> 3) << 10) | ((colour.green >> 3) << 5) | (colour.blue >> 3);
            *target++ = static_cast<std::uint8_t>(value & 0xFF);
            *target++ = static_cast<std::uint8_t>(value >> 8);
        } else {
            *target++ = colour.blue;
            *target++ = colour.green;
            *target++ = colour.red;
            *target++ = 0;
        }
    }
}

} // namespace

bool RasterImage::create(int width, int height, int depth, std::uint32_t compression, const ChannelMasks &masks,
                         bool greyRamp)
{
    clear();
    // clear runs first, so a refused size or depth leaves an empty picture.
    if (!PictureLimits::accepts(width, height, depth))
        return false;
    // Bit fields count only at depths 16 and 32. Any other compression value, and bit fields at
    // other depths, are refused.
    const bool bitFields = compression == kBitFields && (depth == 16 || depth == 32);
    if (compression != kPlain && !bitFields)
        return false;

    const std::uint64_t stride = PictureLimits::stride(width, depth);
    // The zeroed block makes row padding and unwritten pixels 0.
    auto *block = static_cast<std::uint8_t *>(std::calloc(stride * static_cast<std::uint64_t>(height), 1));
    if (!block)
        return false;
    m_pixels.reset(block);
    m_width = width;
    m_height = height;
    m_depth = depth;
    m_stride = static_cast<std::size_t>(stride);
    m_compression = compression;
    // Only bit-field pictures keep masks, so a plain picture always carries zero masks.
    m_masks = bitFields ? masks : ChannelMasks {};
    m_colourTable.assign(static_cast<std::size_t>(tableSizeFor(depth)), ColourEntry {});
    // The table starts all black unless a grey ramp is asked for.
    if (greyRamp)
        setGreyRamp();
    return true;
}

void RasterImage::clear()
{
    m_pixels.reset();
    m_colourTable.clear();
    m_width = m_height = m_depth = 0;
    m_stride = 0;
    m_compression = kPlain;
    m_masks = {};
}

bool RasterImage::copyFrom(const RasterImage &other)
{
    // Copying from itself or from an empty picture returns false and leaves this picture
    // unchanged.
    if (&other == this || other.isNull())
        return false;
    if (!create(other.m_width, other.m_height, other.m_depth, other.m_compression, other.m_masks, false))
        return false;
    // create has just sized this block from the same width, height and depth, so one copy moves
    // every row together with its padding.
    std::memcpy(m_pixels.get(), other.m_pixels.get(), imageSize());
    m_colourTable = other.m_colourTable;
    return true;
}

int RasterImage::getColourTable(int first, int count, ColourEntry *entries) const
{
    const int size = static_cast<int>(m_colourTable.size());
    // A bad start or an empty count handles nothing. A range running past the table is cut short:
    // first 250 and count 10 of 256 entries copies 6.
    if (first < 0 || count <= 0 || first >= size)
        return 0;
    const int handled = std::min(count, size - first);
    std::copy_n(m_colourTable.begin() + first, handled, entries);
    return handled;
}

int RasterImage::setColourTable(int first, int count, const ColourEntry *entries)
{
    const int size = static_cast<int>(m_colourTable.size());
    if (first < 0 || count <= 0 || first >= size)
        return 0;
    const int handled = std::min(count, size - first);
    std::copy_n(entries, handled, m_colourTable.begin() + first);
    return handled;
}

bool RasterImage::copyColourTable(const RasterImage &other)
{
    // Only works between index pictures of the same depth, so both tables have the same size.
    if (isNull() || other.isNull() || other.m_depth != m_depth || m_depth > 8)
        return false;
    m_colourTable = other.m_colourTable;
    return true;
}

void RasterImage::setGreyRamp()
{
    if (isNull() || m_depth > 8)
        return;
    // Levels run evenly from 0 to 255. Depth 1 gives step 255 (0 and 255), depth 4 gives 17 and
    // depth 8 gives 1.
    const int step = 255 / ((1 << m_depth) - 1);
    for (std::size_t i = 0; i < m_colourTable.size(); ++i) {
        const auto level = static_cast<std::uint8_t>(static_cast<int>(i) * step);
        m_colourTable[i] = { level, level, level, 0 };
    }
}

bool RasterImage::isGrey() const
{
    if (isNull() || m_depth > 8)
        return false;
    // Any entry with unequal channels makes the picture non-grey, even if no pixel uses it.
    return std::all_of(m_colourTable.begin(), m_colourTable.end(),
                       [](const ColourEntry &entry) { return entry.red == entry.green && entry.green == entry.blue; });
}

bool RasterImage::resample(int width, int height)
{
    if (isNull() || width <= 0 || height <= 0)
        return false;
    // The source keeps the old pixels while create allocates the new block.
    RasterImage source = std::move(*this);
    // The result is always plain. Bit-field rows are re-expressed by stretchBitFieldRow, and at
    // depths up to 8 the grey ramp is then replaced by the source's table.
    if (!create(width, height, source.m_depth, kPlain, {}, true)) {
        *this = std::move(source);
        return false;
    }
    copyColourTable(source);

    const std::vector<int> columns = NearestNeighbourMap::build(source.m_width, width);
    const PixelReader reader(source);
    const bool bitFields = source.m_compression == kBitFields;
    int previousSourceRow = -1;
    for (int y = 0; y < height; ++y) {
        const int sourceRow = NearestNeighbourMap::sourceIndex(y, source.m_height, height);
        // When enlarging, consecutive target rows share a source row, so the previous target row
        // is copied instead of stretched again. previousSourceRow starts at −1, so row 0 is always
        // stretched.
        if (sourceRow == previousSourceRow) {
            std::memcpy(row(y), row(y - 1), m_stride);
            continue;
        }
        if (bitFields)
            stretchBitFieldRow(reader, source.row(sourceRow), row(y), columns, m_depth);
        else
            NearestNeighbourMap::stretchRow(source.row(sourceRow), row(y), columns, m_depth);
        previousSourceRow = sourceRow;
    }
    return true;
}

void RasterImage::mirror()
{
    // Depths 1 and 4 are left as they are, because several pixels share a byte.
    if (isNull() || m_depth < 8)
        return;
    const int bytes = m_depth / 8;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t *line = row(y);
        // With an odd width, the middle pixel stays in place.
        for (int left = 0, right = m_width - 1; left < right; ++left, --right)
            std::swap_ranges(line + left * bytes, line + (left + 1) * bytes, line + right * bytes);
    }
}

void RasterImage::flip()
{
    if (isNull())
        return;
    // Whole rows are swapped, padding included, so flip works at every depth.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(row(top), row(top) + m_stride, row(bottom));
}

bool RasterImage::rotateClockwise()
{
    return rotate(true);
}

bool RasterImage::rotateAnticlockwise()
{
    return rotate(false);
}

bool RasterImage::rotate(bool clockwise)
{
    // Rotation refuses depths below 8 and returns false for them.
    if (isNull() || m_depth < 8)
        return false;
    RasterImage source = std::move(*this);
    // Width and height swap. Compression and masks are kept, because the pixel bytes are copied
    // unchanged.
    if (!create(source.m_height, source.m_width, source.m_depth, source.m_compression, source.m_masks, false)) {
        *this = std::move(source);
        return false;
    }
    // The depth is unchanged, so the table that create made has the same size as the source's.
    m_colourTable = source.m_colourTable;
    const std::size_t bytes = static_cast<std::size_t>(m_depth / 8);
    for (int i = 0; i < m_height; ++i) {
        std::uint8_t *target = row(i);
        for (int j = 0; j < m_width; ++j) {
            // Clockwise: new (i, j) is old (old height − 1 − j, i); anticlockwise: old (j, old width − 1 − i).
            const int sourceRow = clockwise ? source.m_height - 1 - j : j;
            const int sourceColumn = clockwise ? i : source.m_width - 1 - i;
            std::memcpy(target + static_cast<std::size_t>(j) * bytes,
                        source.row(sourceRow) + static_cast<std::size_t>(sourceColumn) * bytes, bytes);
        }
    }
    return true;
}

bool RasterImage::changeDepth(int newDepth)
{
    if (isNull())
        return false;
    if (newDepth == m_depth)
        return true;
    // Only 1-bit and 4-bit pictures can go to 8, kept as indices. Any depth can go to 24 or 32 as
    // colours, and every other target is refused; 24 to 8, for example, returns false.
    const bool indicesWidened = newDepth == 8 && m_depth < 8;
    if (!indicesWidened && newDepth != 24 && newDepth != 32)
        return false;

    RasterImage source = std::move(*this);
    if (!create(source.m_width, source.m_height, newDepth, kPlain, {}, false)) {
        *this = std::move(source);
        return false;
    }
    const PixelReader reader(source);
    const std::size_t bytes = static_cast<std::size_t>(newDepth / 8);
    if (indicesWidened)
        std::copy(source.m_colourTable.begin(), source.m_colourTable.end(), m_colourTable.begin());
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t *from = source.row(y);
        std::uint8_t *to = row(y);
        for (int x = 0; x < m_width; ++x) {
            if (indicesWidened) {
                to[x] = static_cast<std::uint8_t>(PixelReader::indexAt(from, x, source.m_depth));
                continue;
            }
            const ColourEntry colour = reader.colourAt(from, x);
            // At depth 24 only the first three bytes are copied, so reserved is dropped. At depth
            // 32 reserved carries the source's fourth byte for plain 32-bit pictures and 0
            // otherwise.
            const std::uint8_t pixel[4] = { colour.blue, colour.green, colour.red, colour.reserved };
            std::memcpy(to + static_cast<std::size_t>(x) * bytes, pixel, bytes);
        }
    }
    return true;
}

} // namespace tool
