#include "swf/render/raster/GradientSpan.h"

// Two positions per register, two registers a step; the baseline has no
// floor for doubles, so only padded gradients, the common case, take this
// loop.
#if defined(__SSE2__)
#include <emmintrin.h>

namespace swf::raster {

namespace {

// A pair of positions along the gradient as table entries, as entryAt pads
// them: maxpd hands back its second operand when the first is not a number.
inline __m128i padEntries(__m128d t)
{
    const __m128d scaled = _mm_add_pd(_mm_mul_pd(t, _mm_set1_pd(255)), _mm_set1_pd(0.5));
    return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(scaled, _mm_set1_pd(0.5)), _mm_set1_pd(255)));
}

template <typename Position>
int fetchPadded(const GradientTable& table, double u, double v, double du, double dv, int count, uint32_t* out,
    Position position)
{
    const __m128d u0 = _mm_set1_pd(u), v0 = _mm_set1_pd(v), stepU = _mm_set1_pd(du), stepV = _mm_set1_pd(dv);
    __m128d k = _mm_set_pd(1, 0);
    const __m128d two = _mm_set1_pd(2);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128d k2 = _mm_add_pd(k, two);
        const __m128d t0 = position(_mm_add_pd(u0, _mm_mul_pd(k, stepU)), _mm_add_pd(v0, _mm_mul_pd(k, stepV)));
        const __m128d t1 = position(_mm_add_pd(u0, _mm_mul_pd(k2, stepU)), _mm_add_pd(v0, _mm_mul_pd(k2, stepV)));
        alignas(16) int32_t entries[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(entries), _mm_unpacklo_epi64(padEntries(t0), padEntries(t1)));
        for (int j = 0; j < 4; ++j)
            out[i + j] = table[size_t(entries[j])];
        k = _mm_add_pd(k2, two);
    }
    return i;
}

} // namespace

int fetchGradientSse2(const GradientGeometry& g, const GradientTable& table, double u, double v, int count,
    uint32_t* out)
{
    if (g.spread != SpreadMode::Pad)
        return 0;
    if (g.type == FillType::LinearGradient) {
        return fetchPadded(table, u, v, g.a, g.b, count, out,
            [](__m128d u, __m128d) { return _mm_mul_pd(_mm_add_pd(u, _mm_set1_pd(1)), _mm_set1_pd(0.5)); });
    }
    if (g.focal == 0) {
        return fetchPadded(table, u, v, g.a, g.b, count, out,
            [](__m128d u, __m128d v) { return _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(u, u), _mm_mul_pd(v, v))); });
    }
    const __m128d f = _mm_set1_pd(g.focal), ff = _mm_set1_pd(g.focal * g.focal),
                  rest = _mm_set1_pd(1 - g.focal * g.focal);
    return fetchPadded(table, u, v, g.a, g.b, count, out, [&](__m128d u, __m128d v) {
        const __m128d dx = _mm_sub_pd(u, f);
        const __m128d d2 = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(v, v));
        const __m128d root = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(_mm_mul_pd(ff, dx), dx), _mm_mul_pd(d2, rest)));
        const __m128d t = _mm_div_pd(d2, _mm_sub_pd(root, _mm_mul_pd(f, dx)));
        return _mm_and_pd(t, _mm_cmpgt_pd(d2, _mm_setzero_pd()));
    });
}

} // namespace swf::raster
#else
namespace swf::raster {

int fetchGradientSse2(const GradientGeometry&, const GradientTable&, double, double, int, uint32_t*)
{
    return 0;
}

} // namespace swf::raster
#endif
