#pragma once

#include <cstdint>
#include <vector>

namespace pnglib {

// A decoded picture in the surface's own pixel layout, so that drawing needs
// no conversion: premultiplied alpha, bytes B, G, R, A in memory, rows
// width * 4 bytes apart, top row first.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
};

} // namespace pnglib
