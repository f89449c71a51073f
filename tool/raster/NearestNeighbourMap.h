#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tool {

// Which source pixel a nearest-neighbour stretch copies into each target pixel. The source
// pixel is the one under the centre of the target pixel: target t of T takes source
// floor((2t + 1) × S / (2T)). Enlarging by a whole factor repeats every source pixel that many
// times, shrinking drops whole rows and columns, and the same size maps t to t. The resample
// and the streaming JPEG reader share this map and stretchRow, so both give the same pixels.
class NearestNeighbourMap
{
public:
    static int sourceIndex(int target, int sourceLength, int targetLength)
    {
        const auto numerator = (2 * static_cast<std::uint64_t>(target) + 1) * static_cast<std::uint64_t>(sourceLength);
        return static_cast<int>(numerator / (2 * static_cast<std::uint64_t>(targetLength)));
    }

    // sourceIndex for every target index 0 … targetLength − 1.
    static std::vector<int> build(int sourceLength, int targetLength);

    // Fills targetRow with columns.size() pixels picked from sourceRow; the plain layouts of
    // depths 1, 4, 8, 16, 24 and 32.
    static void stretchRow(const std::uint8_t *sourceRow, std::uint8_t *targetRow, std::span<const int> columns,
                           int depth);
};

} // namespace tool
