#pragma once

// Compositing's groups of eight pixels, compiled for AVX2 alone, for the
// loops that make colours eight at a time and put them straight over the
// target. Only files whose AVX2 code runs where the processor has it
// include this.
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>

#include <cstdint>

#define VANTOR_AVX2 __attribute__((target("avx2")))

namespace swf::raster::avx2 {

// Unpacking works within each 128-bit half: the low lanes hold pixels 0, 1,
// 4 and 5, the high ones 2, 3, 6 and 7, and packing puts them back in order.

VANTOR_AVX2 inline __m256i div255(__m256i x)
{
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

VANTOR_AVX2 inline __m256i alphaOf(__m256i pixels)
{
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Source (a channel per lane, already through its coverage) over destination.
VANTOR_AVX2 inline __m256i overHalf(__m256i source, __m256i destination)
{
    const __m256i remaining = _mm256_sub_epi16(_mm256_set1_epi16(255), alphaOf(source));
    return _mm256_add_epi16(source, div255(_mm256_mullo_epi16(destination, remaining)));
}

// Eight colours through eight coverage values over eight pixels.
VANTOR_AVX2 inline void blendEight(uint32_t* destination, uint64_t coverage, __m256i colors)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i spread = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(coverage)));
    spread = _mm256_or_si256(spread, _mm256_slli_epi32(spread, 16));
    __m256i* target = reinterpret_cast<__m256i*>(destination);
    const __m256i pixels = _mm256_loadu_si256(target);
    const __m256i low = overHalf(
        div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(colors, zero), _mm256_unpacklo_epi32(spread, spread))),
        _mm256_unpacklo_epi8(pixels, zero));
    const __m256i high = overHalf(
        div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(colors, zero), _mm256_unpackhi_epi32(spread, spread))),
        _mm256_unpackhi_epi8(pixels, zero));
    _mm256_storeu_si256(target, _mm256_packus_epi16(low, high));
}

VANTOR_AVX2 inline bool allOpaque(__m256i colors)
{
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(colors, alphaMask), alphaMask)) == -1;
}

// Eight colours at full coverage over eight pixels: opaque ones are stored,
// and none is scaled first.
VANTOR_AVX2 inline void overEight(uint32_t* destination, __m256i colors)
{
    __m256i* target = reinterpret_cast<__m256i*>(destination);
    if (allOpaque(colors)) {
        _mm256_storeu_si256(target, colors);
        return;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i pixels = _mm256_loadu_si256(target);
    const __m256i low = overHalf(_mm256_unpacklo_epi8(colors, zero), _mm256_unpacklo_epi8(pixels, zero));
    const __m256i high = overHalf(_mm256_unpackhi_epi8(colors, zero), _mm256_unpackhi_epi8(pixels, zero));
    _mm256_storeu_si256(target, _mm256_packus_epi16(low, high));
}

} // namespace swf::raster::avx2

#endif
