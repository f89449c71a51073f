/*
 * Turns the sourceIndex rule into a column table and copies one row through it. Whole-byte depths
 * use a fixed-size byte copy, and the others go through packed index access.
 */
#include "tool/raster/NearestNeighbourMap.h"

#include "tool/raster/PixelReader.h"

#include <cstring>

namespace tool {

namespace {

// The columns must all be below the source width. build keeps that, since (2t + 1) × S / (2T) < S
// for every t < T.
template<int BytesPerPixel>
void stretchWholeBytes(const std::uint8_t *source, std::uint8_t *target, std::span<const int> columns)
{
    for (const int column : columns) {
        std::memcpy(target, source + static_cast<std::size_t>(column) * BytesPerPixel, BytesPerPixel);
        target += BytesPerPixel;
    }
}

// Reads and writes one packed index at a time, so depths 1 and 4 keep their bit order. Each
// setIndexAt call changes only that pixel's bits in the target.
void stretchIndices(const std::uint8_t *source, std::uint8_t *target, std::span<const int> columns, int depth)
{
    const int count = static_cast<int>(columns.size());
    for (int x = 0; x < count; ++x)
        PixelReader::setIndexAt(target, x, depth,
                                PixelReader::indexAt(source, columns[static_cast<std::size_t>(x)], depth));
}

} // namespace

std::vector<int> NearestNeighbourMap::build(int sourceLength, int targetLength)
{
    // For example, source 3 and target 6 give 0, 0, 1, 1, 2, 2. A target length of 0 gives an
    // empty map.
    std::vector<int> map(static_cast<std::size_t>(targetLength));
    for (int t = 0; t < targetLength; ++t)
        map[static_cast<std::size_t>(t)] = sourceIndex(t, sourceLength, targetLength);
    return map;
}

void NearestNeighbourMap::stretchRow(const std::uint8_t *sourceRow, std::uint8_t *targetRow,
                                     std::span<const int> columns, int depth)
{
    switch (depth) {
    case 8:
        stretchWholeBytes<1>(sourceRow, targetRow, columns);
        break;
    case 16:
        stretchWholeBytes<2>(sourceRow, targetRow, columns);
        break;
    case 24:
        stretchWholeBytes<3>(sourceRow, targetRow, columns);
        break;
    case 32:
        stretchWholeBytes<4>(sourceRow, targetRow, columns);
        break;
    // Depths 1 and 4 go pixel by pixel. For any other unlisted depth, indexAt gives 0 and
    // setIndexAt writes nothing.
    default:
        stretchIndices(sourceRow, targetRow, columns, depth);
        break;
    }
}

} // namespace tool
