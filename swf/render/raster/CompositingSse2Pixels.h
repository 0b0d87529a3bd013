#pragma once

// Compositing's groups of four pixels, for the loops that make colours four
// at a time and put them straight over the target.
#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

namespace swf::raster::sse2 {

// x / 255 rounded, in each 16-bit lane (x at most 255 * 255), as scalePixel.
inline __m128i div255(__m128i x)
{
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels (a channel per 16-bit lane) through their coverage (the same
// in the four lanes of each pixel), then over two destination pixels.
inline __m128i blendTwo(__m128i source, __m128i coverage, __m128i destination)
{
    const __m128i scaled = div255(_mm_mullo_epi16(source, coverage));
    const __m128i alpha
        = _mm_shufflehi_epi16(_mm_shufflelo_epi16(scaled, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i remaining = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(scaled, div255(_mm_mullo_epi16(destination, remaining)));
}

// Four pixels' colours through four coverage values over four pixels.
inline void blendFour(uint32_t* destination, uint32_t coverage, __m128i colors)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i spread = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(coverage)), zero);
    spread = _mm_unpacklo_epi16(spread, spread);
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination));
    const __m128i low = blendTwo(_mm_unpacklo_epi8(colors, zero), _mm_unpacklo_epi32(spread, spread),
        _mm_unpacklo_epi8(pixels, zero));
    const __m128i high = blendTwo(_mm_unpackhi_epi8(colors, zero), _mm_unpackhi_epi32(spread, spread),
        _mm_unpackhi_epi8(pixels, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), _mm_packus_epi16(low, high));
}

// Four colours at full coverage over four pixels: opaque ones are stored,
// and none is scaled first.
inline void overFour(uint32_t* destination, __m128i colors)
{
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(colors, alphaMask), alphaMask)) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), colors);
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination));
    auto half = [&](__m128i source, __m128i pixel) {
        const __m128i alpha
            = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i remaining = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
        return _mm_add_epi16(source, div255(_mm_mullo_epi16(pixel, remaining)));
    };
    const __m128i low = half(_mm_unpacklo_epi8(colors, zero), _mm_unpacklo_epi8(pixels, zero));
    const __m128i high = half(_mm_unpackhi_epi8(colors, zero), _mm_unpackhi_epi8(pixels, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), _mm_packus_epi16(low, high));
}

} // namespace swf::raster::sse2

#endif
