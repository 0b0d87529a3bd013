#pragma once

#include <cstdint>

namespace swf::raster {

// Compositing's loops eight pixels at a time, compiled for AVX2 alone. Each
// does the run's first pixels in whole groups of eight, exactly as the SSE2
// loop and the single pixel would, and returns how many it did.
int blendSolidAvx2(uint32_t* destination, const uint8_t* coverage, int count, uint32_t color);
int blendColorsAvx2(uint32_t* destination, const uint8_t* coverage, const uint32_t* colors, int count);
// A translucent source over every pixel of the run.
int overSolidAvx2(uint32_t* destination, int count, uint32_t source);

} // namespace swf::raster
