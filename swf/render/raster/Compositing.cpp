/*
 * Composites runs of premultiplied ARGB32 pixels. blendSolid and blendColors blend a colour over a
 * destination through 8-bit coverage, and fillSolid does the same with one colour at one coverage.
 * addSolid and addColors accumulate coverage-scaled colours into a layer, each channel held at
 * 255, and blendLayer then puts that layer over the destination and clears it. blendSolid,
 * fillSolid and blendColors hand whole groups of eight to the AVX2 loops when the level is Avx2
 * and carry on from the index those return. Then they do groups of four in SSE2, then single
 * pixels with the Compositing.h helpers. The add routines take no level and use SSE2 whenever it
 * is compiled in.
 */
#include "swf/render/raster/Compositing.h"

#include "swf/render/raster/CompositingAvx2.h"
#include "swf/render/raster/CompositingSse2Pixels.h"

#include <algorithm>
#include <cstring>

namespace swf::raster {

namespace {

#if defined(__SSE2__)
using sse2::blendFour;
using sse2::div255;
using sse2::overFour;

// Four colours through four coverage values added into four layer pixels,
// each channel held at 255 as addPixels holds it.
inline void addFour(uint32_t* layer, uint32_t coverage, __m128i colors)
{
    const __m128i zero = _mm_setzero_si128();
    // Byte k of the coverage word goes with pixel k, widened to 16 bits and doubled twice so a
    // pixel's four channels share it. For example, coverage 0x0080ff00 gives pixel 1 weight 255
    // and pixel 2 weight 128.
    __m128i spread = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(coverage)), zero);
    spread = _mm_unpacklo_epi16(spread, spread);
    const __m128i low = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(colors, zero), _mm_unpacklo_epi32(spread, spread)));
    const __m128i high = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(colors, zero), _mm_unpackhi_epi32(spread, spread)));
    __m128i* pixels = reinterpret_cast<__m128i*>(layer);
    // The unsigned saturating byte add holds each channel at 255, as addPixels' per-channel min
    // does.
    _mm_storeu_si128(pixels, _mm_adds_epu8(_mm_loadu_si128(pixels), _mm_packus_epi16(low, high)));
}
#endif

} // namespace

// Eight pixels at a time with AVX2 where the processor has it, then four
// with SSE2 (always there on x86-64): groups without coverage are skipped
// and opaque groups stored, as one pixel at a time.
void blendSolid(uint32_t* destination, const uint8_t* coverage, int count, uint32_t color, SimdLevel level)
{
    int i = 0;
#if defined(__SSE2__)
    // The AVX2 loop returns how many pixels it did, a multiple of eight, and the SSE2 loop starts
    // there.
    if (level == SimdLevel::Avx2 && count >= 8)
        i = blendSolidAvx2(destination, coverage, count, color);
    const bool opaque = (color >> 24) == 255;
    const __m128i colors = _mm_set1_epi32(int(color));
    for (; level >= SimdLevel::Sse2 && i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        // The memcpy reads the four coverage bytes as one word whatever their alignment. Zero
        // means no pixel in the group changes.
        if (four == 0)
            continue;
        // Full coverage of an opaque colour is a plain store, as in blendPixel.
        if (four == 0xffffffffu && opaque)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), colors);
        else
            blendFour(destination + i, four, colors);
    }
#endif
    // Finishes the last pixels, or the whole run when the level is below SSE2.
    for (; i < count; ++i)
        blendPixel(destination[i], coverage[i], color);
}

void fillSolid(uint32_t* destination, int count, uint32_t color, uint32_t coverage, SimdLevel level)
{
    // The colour is scaled by the coverage once here, so the loops below only do source over
    // destination.
    const uint32_t source = coverage == 255 ? color : scalePixel(color, coverage);
    // A zero source leaves every pixel as it is under over.
    if (coverage == 0 || source == 0)
        return;
    // An opaque source replaces every pixel, so it is filled without reading the destination.
    if ((source >> 24) == 255) {
        std::fill(destination, destination + count, source);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    if (level == SimdLevel::Avx2 && count >= 8)
        i = overSolidAvx2(destination, count, source);
    const __m128i zero = _mm_setzero_si128();
    // Unpacking one repeated pixel gives two pixels' channels in 16-bit lanes, which serves both
    // halves because every pixel gets the same source.
    const __m128i sources = _mm_unpacklo_epi8(_mm_set1_epi32(int(source)), zero);
    // Each destination channel is scaled by 255 minus the source alpha and the source is added;
    // for example, alpha 128 leaves a weight of 127.
    const __m128i remaining = _mm_set1_epi16(short(255 - (source >> 24)));
    for (; level >= SimdLevel::Sse2 && i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i low = _mm_add_epi16(sources, div255(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), remaining)));
        const __m128i high = _mm_add_epi16(sources, div255(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), remaining)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
        destination[i] = over(source, destination[i]);
}

void blendColors(uint32_t* destination, const uint8_t* coverage, const uint32_t* colors, int count, SimdLevel level)
{
    int i = 0;
#if defined(__SSE2__)
    if (level == SimdLevel::Avx2 && count >= 8)
        i = blendColorsAvx2(destination, coverage, colors, count);
    for (; level >= SimdLevel::Sse2 && i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        // Colours are loaded even for groups whose coverage is all zero, which are then left
        // alone.
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors + i));
        // All four at full coverage go through overFour, which stores them when all are opaque and
        // never scales them first.
        if (four == 0xffffffffu)
            overFour(destination + i, source);
        else if (four != 0)
            blendFour(destination + i, four, source);
    }
#endif
    for (; i < count; ++i)
        blendPixel(destination[i], coverage[i], colors[i]);
}

void addSolid(uint32_t* layer, const uint8_t* coverage, int count, uint32_t color)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i colors = _mm_set1_epi32(int(color));
    // Unlike the blend routines, this loop has no level check and runs whenever SSE2 is compiled
    // in.
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four != 0)
            addFour(layer + i, four, colors);
    }
#endif
    for (; i < count; ++i) {
        // Zero coverage is skipped; others are scaled and added with each channel held at 255.
        if (coverage[i])
            layer[i] = addPixels(layer[i], scalePixel(color, coverage[i]));
    }
}

void addColors(uint32_t* layer, const uint8_t* coverage, const uint32_t* colors, int count)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        // Groups with no coverage are skipped, so their colours are never loaded.
        if (four != 0)
            addFour(layer + i, four, _mm_loadu_si128(reinterpret_cast<const __m128i*>(colors + i)));
    }
#endif
    for (; i < count; ++i) {
        if (coverage[i])
            layer[i] = addPixels(layer[i], scalePixel(colors[i], coverage[i]));
    }
}

void blendLayer(uint32_t* destination, uint32_t* layer, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // A transparent layer pixel leaves its pixel as it is, and an opaque one
    // replaces it, in overFour as one at a time.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        __m128i* four = reinterpret_cast<__m128i*>(layer + i);
        const __m128i colors = _mm_loadu_si128(four);
        // All four layer pixels zero means nothing to put over and nothing to clear.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(colors, zero)) == 0xffff)
            continue;
        overFour(destination + i, colors);
        // The group's layer pixels are cleared after use, so the layer starts empty for the next
        // run.
        _mm_storeu_si128(four, zero);
    }
#endif
    for (; i < count; ++i) {
        const uint32_t color = layer[i];
        if (color == 0)
            continue;
        // An opaque layer pixel replaces the destination and any other is put over it; the layer
        // pixel is then cleared.
        destination[i] = (color >> 24) == 255 ? color : over(color, destination[i]);
        layer[i] = 0;
    }
}

} // namespace swf::raster
