/*
 * A width and height pair, both zero by default, compared field by field.
 */
#pragma once

namespace tool {

struct PictureSize {
    int width = 0;
    int height = 0;

    bool operator==(const PictureSize &) const = default;
};

} // namespace tool
