#pragma once

#include <cstdint>

namespace platform {

// A drawing surface as plain memory, so that a component library can draw on
// a picture box without knowing the toolkit: 32-bit pixels, premultiplied
// alpha, byte order B, G, R, A in memory, rows `stride` bytes apart.
struct DeviceContext {
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

} // namespace platform
