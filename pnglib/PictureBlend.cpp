#include "pnglib/PictureBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace pnglib {

namespace {

// dst * (255 - srcAlpha) / 255 is never halfway between two integers, so
// adding 127 before the division rounds to the nearest. The sum stays within
// a byte because a premultiplied channel never exceeds its alpha.
inline void blendPixel(const uint8_t* src, uint8_t* dst)
{
    const unsigned alpha = src[3];
    if (alpha == 255) {
        std::copy(src, src + 4, dst);
        return;
    }
    if (alpha == 0)
        return;
    const unsigned keep = 255 - alpha;
    for (int channel = 0; channel < 4; ++channel)
        dst[channel] = uint8_t(src[channel] + (dst[channel] * keep + 127) / 255);
}

} // namespace

void drawPicture(const Picture& picture, const platform::DeviceContext& surface, int32_t x, int32_t y)
{
    if (picture.empty() || !surface.bits || surface.width <= 0 || surface.height <= 0)
        return;
    if (std::llabs(surface.stride) < int64_t(surface.width) * 4)
        return;

    // In 64 bits, so that coordinates near the int32 limits cannot overflow.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + picture.width, surface.width);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + picture.height, surface.height);
    if (left >= right || top >= bottom)
        return;

    const size_t pictureStride = size_t(picture.width) * 4;
    for (int64_t row = top; row < bottom; ++row) {
        const uint8_t* src = picture.pixels.data() + size_t(row - y) * pictureStride + size_t(left - x) * 4;
        uint8_t* dst = surface.bits + ptrdiff_t(row) * surface.stride + ptrdiff_t(left) * 4;
        for (int64_t column = left; column < right; ++column, src += 4, dst += 4)
            blendPixel(src, dst);
    }
}

} // namespace pnglib
