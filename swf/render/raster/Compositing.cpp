#include "swf/render/raster/Compositing.h"

namespace swf::raster {

void blendSolid(uint32_t* destination, const uint8_t* coverage, int count, uint32_t color)
{
    const bool opaque = (color >> 24) == 255;
    for (int i = 0; i < count; ++i) {
        const uint32_t c = coverage[i];
        if (c == 0)
            continue;
        if (c == 255 && opaque)
            destination[i] = color;
        else
            destination[i] = over(c == 255 ? color : scalePixel(color, c), destination[i]);
    }
}

void blendColors(uint32_t* destination, const uint8_t* coverage, const uint32_t* colors, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t c = coverage[i];
        if (c == 0)
            continue;
        const uint32_t color = colors[i];
        if (c == 255 && (color >> 24) == 255)
            destination[i] = color;
        else
            destination[i] = over(c == 255 ? color : scalePixel(color, c), destination[i]);
    }
}

void addSolid(uint32_t* layer, const uint8_t* coverage, int count, uint32_t color)
{
    for (int i = 0; i < count; ++i) {
        if (coverage[i])
            layer[i] = addPixels(layer[i], scalePixel(color, coverage[i]));
    }
}

void addColors(uint32_t* layer, const uint8_t* coverage, const uint32_t* colors, int count)
{
    for (int i = 0; i < count; ++i) {
        if (coverage[i])
            layer[i] = addPixels(layer[i], scalePixel(colors[i], coverage[i]));
    }
}

void blendLayer(uint32_t* destination, uint32_t* layer, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t color = layer[i];
        if (color == 0)
            continue;
        destination[i] = (color >> 24) == 255 ? color : over(color, destination[i]);
        layer[i] = 0;
    }
}

} // namespace swf::raster
