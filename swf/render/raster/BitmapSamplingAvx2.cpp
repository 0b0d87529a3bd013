#include "swf/render/raster/BitmapSampling.h"

// Compiled for AVX2 function by function, so that the rest of the build
// stays at the baseline; called only where the processor has it.
#if defined(__SSE2__) && defined(__GNUC__)
#include "swf/render/raster/Compositing.h"
#include "swf/render/raster/CompositingAvx2Pixels.h"

namespace swf::raster {

namespace {

// One axis of the run, eight pixels at a time; as the SSE2 loop's.
template <bool repeat>
class Lanes8 {
public:
    VANTOR_AVX2 Lanes8(int32_t first, int32_t step, int size)
        : m_position(repeat ? _mm256_setr_epi32(runPosition(first, step, 0, size, repeat),
                                  runPosition(first, step, 1, size, repeat), runPosition(first, step, 2, size, repeat),
                                  runPosition(first, step, 3, size, repeat), runPosition(first, step, 4, size, repeat),
                                  runPosition(first, step, 5, size, repeat), runPosition(first, step, 6, size, repeat),
                                  runPosition(first, step, 7, size, repeat))
                            // A clipped run's positions all fit 32 bits.
                            : _mm256_add_epi32(_mm256_set1_epi32(first),
                                  _mm256_mullo_epi32(_mm256_set1_epi32(step), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))))
        , m_step(_mm256_set1_epi32(repeat ? runPosition(0, step, 8, size, repeat) : int32_t(8 * int64_t(step))))
        , m_spanLast(_mm256_set1_epi32(int32_t((int64_t(size) << 16) - 1)))
        , m_last(_mm256_set1_epi32(size - 1))
    {
    }

    VANTOR_AVX2 void advance()
    {
        m_position = _mm256_add_epi32(m_position, m_step);
        if constexpr (repeat) {
            const __m256i past = _mm256_cmpgt_epi32(m_position, m_spanLast);
            m_position = _mm256_sub_epi32(
                m_position, _mm256_and_si256(past, _mm256_add_epi32(m_spanLast, _mm256_set1_epi32(1))));
        }
    }

    VANTOR_AVX2 void pixels(__m256i& at, __m256i& next) const
    {
        const __m256i whole = _mm256_srai_epi32(m_position, 16);
        const __m256i after = _mm256_add_epi32(whole, _mm256_set1_epi32(1));
        if constexpr (repeat) {
            at = whole;
            next = _mm256_andnot_si256(_mm256_cmpgt_epi32(after, m_last), after);
        } else {
            at = clamped(whole);
            next = clamped(after);
        }
    }

    VANTOR_AVX2 __m256i nearest() const
    {
        const __m256i whole = _mm256_srai_epi32(m_position, 16);
        return repeat ? whole : clamped(whole);
    }

    VANTOR_AVX2 __m256i fraction() const
    {
        return _mm256_and_si256(_mm256_srli_epi32(m_position, 8), _mm256_set1_epi32(0xff));
    }

private:
    VANTOR_AVX2 __m256i clamped(__m256i x) const
    {
        return _mm256_min_epi32(_mm256_max_epi32(x, _mm256_setzero_si256()), m_last);
    }

    __m256i m_position, m_step, m_spanLast, m_last;
};

VANTOR_AVX2 inline __m256i mix(__m256i a, __m256i b, __m256i weight)
{
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), weight);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, rest), _mm256_mullo_epi16(b, weight)), 8);
}

// Unpacking works within each 128-bit half: the low lanes hold pixels 0, 1,
// 4 and 5, the high ones 2, 3, 6 and 7, and packing puts them back in order.
VANTOR_AVX2 inline __m256i filterHalf(__m256i topLeft, __m256i topRight, __m256i bottomLeft, __m256i bottomRight,
    __m256i across, __m256i down)
{
    return mix(mix(topLeft, topRight, across), mix(bottomLeft, bottomRight, across), down);
}

// A pixel's weight (0..255 in each 32-bit lane) into its four channels'
// lanes, for the low and the high half of the unpacked pixels.
struct Weights {
    __m256i low, high;
};

VANTOR_AVX2 inline Weights spread(__m256i weights)
{
    weights = _mm256_or_si256(weights, _mm256_slli_epi32(weights, 16));
    return { _mm256_unpacklo_epi32(weights, weights), _mm256_unpackhi_epi32(weights, weights) };
}

VANTOR_AVX2 inline __m256i filter(__m256i topLeft, __m256i topRight, __m256i bottomLeft, __m256i bottomRight,
    const Weights& across, const Weights& down)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = filterHalf(_mm256_unpacklo_epi8(topLeft, zero), _mm256_unpacklo_epi8(topRight, zero),
        _mm256_unpacklo_epi8(bottomLeft, zero), _mm256_unpacklo_epi8(bottomRight, zero), across.low, down.low);
    const __m256i high = filterHalf(_mm256_unpackhi_epi8(topLeft, zero), _mm256_unpackhi_epi8(topRight, zero),
        _mm256_unpackhi_epi8(bottomLeft, zero), _mm256_unpackhi_epi8(bottomRight, zero), across.high, down.high);
    return _mm256_packus_epi16(low, high);
}

VANTOR_AVX2 inline void storeFirst(uint32_t* out, __m256i pixels, int count)
{
    if (count >= 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
        return;
    }
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out), _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lanes), pixels);
}

VANTOR_AVX2 inline __m256i loadEight(const uint32_t* pixels)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
}

VANTOR_AVX2 inline __m256i gather(const uint32_t* pixels, __m256i offsets)
{
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(pixels), offsets, 4);
}

// Groups of eight colours stored as they are.
struct Store {
    uint32_t* out;
    bool skips(int, int) const { return false; }
    VANTOR_AVX2 inline __attribute__((always_inline)) void put(int i, __m256i colors, int n) const
    {
        storeFirst(out + i, colors, n);
    }
};

// Groups of eight colours put over the target through their coverage, as
// blendColors puts them; groups without coverage are not even made.
struct Blend {
    const RunOutput& out;
    bool skips(int i, int n) const { return out.coverageAt(i, n < 8 ? n : 8) == 0; }
    VANTOR_AVX2 inline __attribute__((always_inline)) void put(int i, __m256i colors, int n) const
    {
        if (n >= 8) {
            const uint64_t coverage = out.coverageAt(i, 8);
            if (coverage == ~uint64_t(0))
                avx2::overEight(out.pixels + i, colors);
            else
                avx2::blendEight(out.pixels + i, coverage, colors);
            return;
        }
        alignas(32) uint32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), colors);
        const uint64_t coverage = out.coverageAt(i, n);
        for (int k = 0; k < n; ++k)
            blendPixel(out.pixels[i + k], uint32_t(coverage >> (8 * k)) & 0xff, lanes[k]);
    }
};

// A run through an upright bitmap keeps to one row of it (or two, when
// smoothed): the rows and the vertical weights are found once for the run.
// Stepping one bitmap pixel per pixel besides, the horizontal weights are
// the same throughout too, and a group of eight away from the bitmap's
// edges and seams lies side by side in the row: it is loaded, not gathered.
struct Along {
    // Whether the run keeps to its rows, and whether it also steps one
    // pixel at a time.
    bool upright, unitStep;
    int64_t column; // the group's first pixel, when it steps one at a time
    int width;
    bool repeat;

    explicit Along(const BitmapRun& run)
        : upright(run.dv == 0)
        , unitStep(run.dv == 0 && run.du == 1 << 16)
        , column(run.u >> 16)
        , width(run.width)
        , repeat(run.repeat)
    {
    }

    // Whether the group and the pixel after it lie in the bitmap, `reach`
    // pixels in all.
    bool inside(int reach) const { return unitStep && column >= 0 && column + reach <= width; }

    void advance()
    {
        column += 8;
        if (repeat && column >= width)
            column %= width;
    }
};

template <bool repeat, class Output>
VANTOR_AVX2 void sampleSmoothed(const BitmapRun& run, int count, const Output& output)
{
    Lanes8<repeat> across(run.u, run.du, run.width), down(run.v, run.dv, run.height);
    Along along(run);
    const __m256i stride = _mm256_set1_epi32(int32_t(run.stride));
    __m256i y0, y1;
    down.pixels(y0, y1);
    __m256i upper = _mm256_mullo_epi32(y0, stride), lower = _mm256_mullo_epi32(y1, stride);
    Weights vertical = spread(down.fraction());
    const Weights horizontal = spread(across.fraction());
    const uint32_t* upperRow = run.pixels + _mm256_cvtsi256_si32(upper);
    const uint32_t* lowerRow = run.pixels + _mm256_cvtsi256_si32(lower);
    for (int i = 0; i < count; i += 8, across.advance(), down.advance(), along.advance()) {
        if (output.skips(i, count - i))
            continue;
        if (along.inside(9)) {
            const int64_t c = along.column;
            output.put(i,
                filter(loadEight(upperRow + c), loadEight(upperRow + c + 1), loadEight(lowerRow + c),
                    loadEight(lowerRow + c + 1), horizontal, vertical),
                count - i);
            continue;
        }
        __m256i x0, x1;
        across.pixels(x0, x1);
        if (!along.upright) {
            down.pixels(y0, y1);
            upper = _mm256_mullo_epi32(y0, stride);
            lower = _mm256_mullo_epi32(y1, stride);
            vertical = spread(down.fraction());
        }
        output.put(i,
            filter(gather(run.pixels, _mm256_add_epi32(upper, x0)), gather(run.pixels, _mm256_add_epi32(upper, x1)),
                gather(run.pixels, _mm256_add_epi32(lower, x0)), gather(run.pixels, _mm256_add_epi32(lower, x1)),
                along.unitStep ? horizontal : spread(across.fraction()), vertical),
            count - i);
    }
}

template <bool repeat, class Output>
VANTOR_AVX2 void sampleNearest(const BitmapRun& run, int count, const Output& output)
{
    Lanes8<repeat> across(run.u, run.du, run.width), down(run.v, run.dv, run.height);
    Along along(run);
    const __m256i stride = _mm256_set1_epi32(int32_t(run.stride));
    __m256i rowOffsets = _mm256_mullo_epi32(down.nearest(), stride);
    const uint32_t* row = run.pixels + _mm256_cvtsi256_si32(rowOffsets);
    for (int i = 0; i < count; i += 8, across.advance(), down.advance(), along.advance()) {
        if (output.skips(i, count - i))
            continue;
        if (along.inside(8)) {
            output.put(i, loadEight(row + along.column), count - i);
            continue;
        }
        if (!along.upright)
            rowOffsets = _mm256_mullo_epi32(down.nearest(), stride);
        output.put(i, gather(run.pixels, _mm256_add_epi32(rowOffsets, across.nearest())), count - i);
    }
}

template <bool smooth, bool repeat, class Output>
VANTOR_AVX2 void sampleRun(const BitmapRun& run, int count, const Output& output)
{
    if constexpr (smooth)
        sampleSmoothed<repeat>(run, count, output);
    else
        sampleNearest<repeat>(run, count, output);
}

// The loop for the bitmap's kind and the output's.
template <bool smooth>
VANTOR_AVX2 void sample(const BitmapRun& run, int count, const RunOutput& out)
{
    if (!out.blend)
        (run.repeat ? sampleRun<smooth, true, Store> : sampleRun<smooth, false, Store>)(run, count, Store { out.pixels });
    else
        (run.repeat ? sampleRun<smooth, true, Blend> : sampleRun<smooth, false, Blend>)(run, count, Blend { out });
}

} // namespace

VANTOR_AVX2 void sampleSmoothedAvx2(const BitmapRun& run, int count, const RunOutput& out)
{
    sample<true>(run, count, out);
}

VANTOR_AVX2 void sampleNearestAvx2(const BitmapRun& run, int count, const RunOutput& out)
{
    sample<false>(run, count, out);
}

} // namespace swf::raster

#endif
