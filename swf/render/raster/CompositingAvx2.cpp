/*
 * Runs whole groups of eight pixels for blendSolid, blendColors and fillSolid in Compositing.cpp.
 * Each returns the index of the first pixel it left, a multiple of eight that is 0 for runs
 * shorter than eight, so the caller's SSE2 and single-pixel loops carry on from there.
 */
#include "swf/render/raster/CompositingAvx2.h"

// Compiled for AVX2 function by function, so that the rest of the build
// stays at the baseline; called only where the processor has it.
#if defined(__SSE2__) && defined(__GNUC__)
#include "swf/render/raster/CompositingAvx2Pixels.h"

#include <cstring>

namespace swf::raster {

using avx2::blendEight;
using avx2::div255;
using avx2::overEight;

VANTOR_AVX2 int blendSolidAvx2(uint32_t* destination, const uint8_t* coverage, int count, uint32_t color)
{
    const bool opaque = (color >> 24) == 255;
    const __m256i colors = _mm256_set1_epi32(int(color));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t eight;
        // Eight coverage bytes are read as one 64-bit word. All zero leaves the group as it is,
        // and all 255 with an opaque colour is a plain store.
        std::memcpy(&eight, coverage + i, 8);
        if (eight == 0)
            continue;
        if (eight == ~uint64_t(0) && opaque)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i), colors);
        else
            blendEight(destination + i, eight, colors);
    }
    return i;
}

VANTOR_AVX2 int blendColorsAvx2(uint32_t* destination, const uint8_t* coverage, const uint32_t* colors, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, coverage + i, 8);
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colors + i));
        // Full coverage goes straight through overEight with no scaling, and zero coverage is
        // skipped.
        if (eight == ~uint64_t(0))
            overEight(destination + i, source);
        else if (eight != 0)
            blendEight(destination + i, eight, source);
    }
    return i;
}

VANTOR_AVX2 int overSolidAvx2(uint32_t* destination, int count, uint32_t source)
{
    const __m256i zero = _mm256_setzero_si256();
    // Unpacking works within each 128-bit half, and every pixel gets the same source, so one
    // unpacked pair of pixels serves every lane group.
    const __m256i sources = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(source)), zero);
    const __m256i remaining = _mm256_set1_epi16(short(255 - (source >> 24)));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i* target = reinterpret_cast<__m256i*>(destination + i);
        const __m256i pixels = _mm256_loadu_si256(target);
        // Each destination channel is multiplied by 255 minus the source alpha and divided by 255
        // with rounding, and the source is added, as the SSE2 fillSolid loop does.
        const __m256i low
            = _mm256_add_epi16(sources, div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), remaining)));
        const __m256i high
            = _mm256_add_epi16(sources, div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), remaining)));
        _mm256_storeu_si256(target, _mm256_packus_epi16(low, high));
    }
    return i;
}

} // namespace swf::raster

#endif
