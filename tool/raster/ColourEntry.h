#pragma once

#include <cstdint>

namespace tool {

// One colour-table entry in the device-independent bitmap order: blue, green, red, 0.
struct ColourEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    bool operator==(const ColourEntry &) const = default;
};

// The three channel masks of a bit-field picture (compression 3).
struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;

    bool operator==(const ChannelMasks &) const = default;
};

} // namespace tool
