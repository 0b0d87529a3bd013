#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace swf {

// Decoded pixels, row after row without padding, each a 32-bit value
// 0xAARRGGBB with the colour premultiplied by alpha: the layout of
// QImage::Format_ARGB32_Premultiplied, which can wrap the buffer as it is.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
};

inline uint32_t premultipliedPixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    if (a == 255)
        return 0xFF000000u | r << 16 | g << 8 | b;
    auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | scale(r) << 16 | scale(g) << 8 | scale(b);
}

// A premultiplied pixel from values the file says are premultiplied already;
// a colour above its alpha cannot be, and is held to it so that blending
// never overflows.
inline uint32_t clampedPremultipliedPixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | std::min(r, a) << 16 | std::min(g, a) << 8 | std::min(b, a);
}

// Byte orders the decoders ask their libraries for, so that each pixel's
// four bytes read as one native 0xAARRGGBB value.
constexpr bool littleEndianPixels = std::endian::native == std::endian::little;

} // namespace swf
