#pragma once

#include "swf/render/raster/SimdLevel.h"

#include <algorithm>
#include <cstdint>

namespace swf::raster {

// Premultiplied ARGB32 pixels, as QImage::Format_ARGB32_Premultiplied keeps
// them in memory.

// The colour scaled by a coverage 0..255.
inline uint32_t scalePixel(uint32_t pixel, uint32_t coverage)
{
    uint32_t rb = (pixel & 0x00ff00ffu) * coverage + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((pixel >> 8) & 0x00ff00ffu) * coverage + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return ag | rb;
}

// source over destination.
inline uint32_t over(uint32_t source, uint32_t destination)
{
    return source + scalePixel(destination, 255 - (source >> 24));
}

// A colour through its coverage over a pixel.
inline void blendPixel(uint32_t& destination, uint32_t coverage, uint32_t color)
{
    if (coverage == 0)
        return;
    if (coverage == 255 && (color >> 24) == 255)
        destination = color;
    else
        destination = over(coverage == 255 ? color : scalePixel(color, coverage), destination);
}

// Per channel sum, held at 255: layers made of coverage that adds up to at
// most one only reach it through rounding.
inline uint32_t addPixels(uint32_t x, uint32_t y)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((x >> shift) & 0xff) + ((y >> shift) & 0xff);
        result |= std::min<uint32_t>(sum, 255) << shift;
    }
    return result;
}

// One colour added into a run of layer pixels, each through its coverage.
void addSolid(uint32_t* layer, const uint8_t* coverage, int count, uint32_t color);
void addColors(uint32_t* layer, const uint8_t* coverage, const uint32_t* colors, int count);

// A run of layer pixels over a run of pixels, clearing the layer.
void blendLayer(uint32_t* destination, uint32_t* layer, int count);

// The three below come in the widest vectors the processor has, or in
// vectors no wider than a given level: every level gives the same pixels.

// One colour over a run of pixels, each through its coverage.
void blendSolid(uint32_t* destination, const uint8_t* coverage, int count, uint32_t color, SimdLevel level);
inline void blendSolid(uint32_t* destination, const uint8_t* coverage, int count, uint32_t color)
{
    // Most spans along an outline's sides are a pixel or three: too short
    // for a vector, they would pay only for the call and its set-up.
    if (count < 4) {
        for (int i = 0; i < count; ++i)
            blendPixel(destination[i], coverage[i], color);
        return;
    }
    blendSolid(destination, coverage, count, color, bestSimdLevel());
}

// One colour through one coverage over a run of pixels: an opaque colour
// at full coverage is stored, anything else blended as blendSolid would.
void fillSolid(uint32_t* destination, int count, uint32_t color, uint32_t coverage, SimdLevel level);
inline void fillSolid(uint32_t* destination, int count, uint32_t color, uint32_t coverage)
{
    fillSolid(destination, count, color, coverage, bestSimdLevel());
}

// A run of colours over a run of pixels, each through its coverage.
void blendColors(uint32_t* destination, const uint8_t* coverage, const uint32_t* colors, int count, SimdLevel level);
inline void blendColors(uint32_t* destination, const uint8_t* coverage, const uint32_t* colors, int count)
{
    blendColors(destination, coverage, colors, count, bestSimdLevel());
}

} // namespace swf::raster
