#pragma once

#include <cstdint>

namespace tool {

// The size policy every reader goes through before it allocates: decided from the header,
// computed in 64 bits.
struct PictureLimits {
    static constexpr std::int64_t kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 128ll * 1024 * 1024;
    // The largest pixel block: 128 megapixels at 4 bytes.
    static constexpr std::uint64_t kMaxBlockBytes = 512ull * 1024 * 1024;

    // Bytes of one row padded to four bytes, as the bitmap layout stores it.
    static std::uint64_t stride(std::int64_t width, int depth)
    {
        return ((static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(depth) + 31) / 32) * 4;
    }

    static bool isSupportedDepth(int depth)
    {
        return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    }

    static bool accepts(std::int64_t width, std::int64_t height, int depth)
    {
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !isSupportedDepth(depth))
            return false;
        if (width * height > kMaxPixels)
            return false;
        return stride(width, depth) * static_cast<std::uint64_t>(height) <= kMaxBlockBytes;
    }
};

} // namespace tool
