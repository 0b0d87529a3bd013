#include "swf/render/raster/GradientSpan.h"

// Compiled for AVX2 function by function, so that the rest of the build
// stays at the baseline; called only where the processor has it. Four
// positions per register, all spread modes.
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>

#include <cstring>

#define VANTOR_AVX2 __attribute__((target("avx2")))

namespace swf::raster {

namespace {

// Positions along the gradient as table entries, folded by the spread mode
// as entryAt folds them. maxpd hands back its second operand when the first
// is not a number; a folded value out of range (from an infinite position)
// reads the first entry.
template <SpreadMode mode>
VANTOR_AVX2 inline __m128i entries(__m256d t)
{
    const __m256d scale = _mm256_set1_pd(255), half = _mm256_set1_pd(0.5);
    if constexpr (mode == SpreadMode::Pad) {
        const __m256d scaled = _mm256_add_pd(_mm256_mul_pd(t, scale), half);
        return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(scaled, half), scale));
    } else {
        __m256d folded;
        if constexpr (mode == SpreadMode::Repeat) {
            folded = _mm256_sub_pd(t, _mm256_floor_pd(t));
        } else {
            const __m256d one = _mm256_set1_pd(1), two = _mm256_set1_pd(2);
            folded = _mm256_sub_pd(t, _mm256_mul_pd(two, _mm256_floor_pd(_mm256_mul_pd(t, half))));
            folded = _mm256_blendv_pd(folded, _mm256_sub_pd(two, folded), _mm256_cmp_pd(folded, one, _CMP_GT_OQ));
        }
        const __m256d scaled = _mm256_add_pd(_mm256_mul_pd(folded, scale), half);
        const __m256d inRange = _mm256_and_pd(_mm256_cmp_pd(scaled, _mm256_setzero_pd(), _CMP_GE_OQ),
            _mm256_cmp_pd(scaled, _mm256_set1_pd(256), _CMP_LT_OQ));
        return _mm256_cvttpd_epi32(_mm256_and_pd(scaled, inRange));
    }
}

template <SpreadMode mode, typename Position>
VANTOR_AVX2 int fetchRow(const GradientTable& table, double u, double v, double du, double dv, int count,
    uint32_t* out, Position position)
{
    const __m256d u0 = _mm256_set1_pd(u), v0 = _mm256_set1_pd(v), stepU = _mm256_set1_pd(du),
                  stepV = _mm256_set1_pd(dv), four = _mm256_set1_pd(4);
    __m256d k = _mm256_set_pd(3, 2, 1, 0);
    const int* entriesOf = reinterpret_cast<const int*>(table.data());
    // Spans along edges are a few pixels long: the last pixels, short of a
    // vector, are computed as a whole one and only theirs kept.
    for (int i = 0; i < count; i += 4) {
        const __m256d t
            = position(_mm256_add_pd(u0, _mm256_mul_pd(k, stepU)), _mm256_add_pd(v0, _mm256_mul_pd(k, stepV)));
        const __m128i colors = _mm_i32gather_epi32(entriesOf, entries<mode>(t), 4);
        if (i + 4 <= count) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), colors);
        } else {
            alignas(16) uint32_t last[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(last), colors);
            std::memcpy(out + i, last, size_t(count - i) * sizeof *out);
        }
        k = _mm256_add_pd(k, four);
    }
    return count;
}

template <typename Position>
VANTOR_AVX2 int fetchRowSpread(SpreadMode mode, const GradientTable& table, double u, double v, double du, double dv,
    int count, uint32_t* out, Position position)
{
    switch (mode) {
    case SpreadMode::Repeat:
        return fetchRow<SpreadMode::Repeat>(table, u, v, du, dv, count, out, position);
    case SpreadMode::Reflect:
        return fetchRow<SpreadMode::Reflect>(table, u, v, du, dv, count, out, position);
    case SpreadMode::Pad:
        break;
    }
    return fetchRow<SpreadMode::Pad>(table, u, v, du, dv, count, out, position);
}

// Where along the gradient each of four positions (u, v) lies, computed as
// the scalar loop computes it.
struct Linear {
    VANTOR_AVX2 __m256d operator()(__m256d u, __m256d) const
    {
        return _mm256_mul_pd(_mm256_add_pd(u, _mm256_set1_pd(1)), _mm256_set1_pd(0.5));
    }
};

struct Radial {
    VANTOR_AVX2 __m256d operator()(__m256d u, __m256d v) const
    {
        return _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(u, u), _mm256_mul_pd(v, v)));
    }
};

struct Focal {
    double f;
    VANTOR_AVX2 __m256d operator()(__m256d u, __m256d v) const
    {
        const __m256d focal = _mm256_set1_pd(f);
        const __m256d dx = _mm256_sub_pd(u, focal);
        const __m256d d2 = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(v, v));
        const __m256d root = _mm256_sqrt_pd(_mm256_add_pd(
            _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(f * f), dx), dx), _mm256_mul_pd(d2, _mm256_set1_pd(1 - f * f))));
        const __m256d t = _mm256_div_pd(d2, _mm256_sub_pd(root, _mm256_mul_pd(focal, dx)));
        return _mm256_and_pd(t, _mm256_cmp_pd(d2, _mm256_setzero_pd(), _CMP_GT_OQ));
    }
};

} // namespace

VANTOR_AVX2 int fetchGradientAvx2(const GradientGeometry& g, const GradientTable& table, double u, double v, int count,
    uint32_t* out)
{
    if (g.type == FillType::LinearGradient)
        return fetchRowSpread(g.spread, table, u, v, g.a, g.b, count, out, Linear {});
    if (g.focal == 0)
        return fetchRowSpread(g.spread, table, u, v, g.a, g.b, count, out, Radial {});
    return fetchRowSpread(g.spread, table, u, v, g.a, g.b, count, out, Focal { g.focal });
}

} // namespace swf::raster
#else
namespace swf::raster {

int fetchGradientAvx2(const GradientGeometry&, const GradientTable&, double, double, int, uint32_t*)
{
    return 0;
}

} // namespace swf::raster
#endif
