#pragma once

#include "swf/image/Image.h"

#include <cstdint>
#include <vector>

namespace swf {

// The pixels of a BitmapData made by a script: each 0xAARRGGBB with the
// colour not premultiplied, so that what a script sets it reads back. An
// opaque bitmap keeps every alpha at 255.
class BitmapPixels {
public:
    // Flash Player 8 makes bitmaps of 1 to 2880 pixels a side.
    static constexpr int maxSide = 2880;
    static bool validSize(double width, double height)
    {
        return width >= 1 && width <= maxSide && height >= 1 && height <= maxSide;
    }

    BitmapPixels(int width, int height, bool transparent, uint32_t fill);
    // The pixels of a decoded image, which holds them premultiplied.
    BitmapPixels(const Image& image, bool transparent);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool transparent() const { return m_transparent; }

    // 0 outside the bitmap.
    uint32_t pixel32(int x, int y) const;
    // Writes nothing outside the bitmap. setPixel keeps the pixel's alpha.
    void setPixel32(int x, int y, uint32_t argb);
    void setPixel(int x, int y, uint32_t rgb);
    // The part of the rectangle inside the bitmap takes the colour.
    void fillRect(int x, int y, int width, int height, uint32_t argb);
    // The source's rectangle at (toX, toY), both clipped to their bitmaps.
    void copyPixels(const BitmapPixels& source, int x, int y, int width, int height, int toX, int toY);
    // A premultiplied layer laid over the pixels with its top left at (x,
    // y), as paint covers paint: where the layer is clear nothing changes,
    // and an opaque bitmap stays opaque.
    void composite(const Image& layer, int x, int y);

    // The pixels premultiplied, as drawing wants them.
    Image premultiplied() const;

private:
    uint32_t stored(uint32_t argb) const { return m_transparent ? argb : argb | 0xFF000000u; }

    int m_width;
    int m_height;
    bool m_transparent;
    std::vector<uint32_t> m_argb;
};

} // namespace swf
