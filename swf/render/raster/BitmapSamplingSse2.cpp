#include "swf/render/raster/BitmapSampling.h"

#if defined(__SSE2__)
#include "swf/render/raster/Compositing.h"
#include "swf/render/raster/CompositingSse2Pixels.h"

namespace swf::raster {

namespace {

// One axis of the run, four pixels at a time.
template <bool repeat>
class Lanes {
public:
    Lanes(int32_t first, int32_t step, int size)
        : m_position(_mm_setr_epi32(runPosition(first, step, 0, size, repeat), runPosition(first, step, 1, size, repeat),
              runPosition(first, step, 2, size, repeat), runPosition(first, step, 3, size, repeat)))
        , m_step(_mm_set1_epi32(repeat ? runPosition(0, step, 4, size, repeat) : int32_t(4 * int64_t(step))))
        , m_span(_mm_set1_epi32(int32_t(int64_t(size) << 16)))
        , m_last(_mm_set1_epi32(size - 1))
    {
    }

    __m128i position() const { return m_position; }

    void advance()
    {
        m_position = _mm_add_epi32(m_position, m_step);
        if constexpr (repeat) {
            // A folded position plus a step folded into [0, span) is past the
            // span by less than a span.
            const __m128i past = _mm_cmpgt_epi32(m_position, _mm_sub_epi32(m_span, _mm_set1_epi32(1)));
            m_position = _mm_sub_epi32(m_position, _mm_and_si128(past, m_span));
        }
    }

    // The whole pixel of each position, and the one after it, in the bitmap:
    // a repeating bitmap's wraps to its first, a clipped one's is held at its
    // edges.
    void pixels(__m128i& at, __m128i& next) const
    {
        const __m128i whole = _mm_srai_epi32(m_position, 16);
        const __m128i after = _mm_add_epi32(whole, _mm_set1_epi32(1));
        if constexpr (repeat) {
            at = whole;
            next = _mm_andnot_si128(_mm_cmpgt_epi32(after, m_last), after);
        } else {
            at = clamped(whole);
            next = clamped(after);
        }
    }

    __m128i nearest() const
    {
        const __m128i whole = _mm_srai_epi32(m_position, 16);
        return repeat ? whole : clamped(whole);
    }

    // The weight of the next pixel, 0..255.
    __m128i fraction() const { return _mm_and_si128(_mm_srli_epi32(m_position, 8), _mm_set1_epi32(0xff)); }

private:
    __m128i clamped(__m128i x) const
    {
        x = _mm_and_si128(x, _mm_cmpgt_epi32(x, _mm_setzero_si128()));
        const __m128i above = _mm_cmpgt_epi32(x, m_last);
        return _mm_or_si128(_mm_and_si128(above, m_last), _mm_andnot_si128(above, x));
    }

    __m128i m_position, m_step, m_span, m_last;
};

// Qt's bilinear mix in each 16-bit lane: (a * (256 - w) + b * w) >> 8.
inline __m128i mix(__m128i a, __m128i b, __m128i weight)
{
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), weight);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, weight)), 8);
}

// The four pixels of a square mixed across by their horizontal weights and
// then down by their vertical ones, as the scalar filter mixes them.
inline __m128i filter(__m128i topLeft, __m128i topRight, __m128i bottomLeft, __m128i bottomRight, __m128i across,
    __m128i down)
{
    const __m128i zero = _mm_setzero_si128();
    // Each pixel's weight into its four channels' lanes.
    across = _mm_or_si128(across, _mm_slli_epi32(across, 16));
    down = _mm_or_si128(down, _mm_slli_epi32(down, 16));
    auto half = [&](auto unpack8, __m128i acrossHalf, __m128i downHalf) {
        const __m128i above = mix(unpack8(topLeft, zero), unpack8(topRight, zero), acrossHalf);
        const __m128i below = mix(unpack8(bottomLeft, zero), unpack8(bottomRight, zero), acrossHalf);
        return mix(above, below, downHalf);
    };
    const __m128i low = half([](__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); },
        _mm_unpacklo_epi32(across, across), _mm_unpacklo_epi32(down, down));
    const __m128i high = half([](__m128i a, __m128i b) { return _mm_unpackhi_epi8(a, b); },
        _mm_unpackhi_epi32(across, across), _mm_unpackhi_epi32(down, down));
    return _mm_packus_epi16(low, high);
}

// Stores the first `count` (1..4) of four pixels.
inline void storeFirst(uint32_t* out, __m128i pixels, int count)
{
    if (count >= 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixels);
        return;
    }
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), pixels);
    for (int k = 0; k < count; ++k)
        out[k] = lanes[k];
}

// Groups of four colours stored as they are.
struct Store {
    uint32_t* out;
    bool skips(int, int) const { return false; }
    void put(int i, __m128i colors, int n) const { storeFirst(out + i, colors, n); }
};

// Groups of four colours put over the target through their coverage, as
// blendColors puts them; groups without coverage are not even made.
struct Blend {
    const RunOutput& out;
    bool skips(int i, int n) const { return out.coverageAt(i, n < 4 ? n : 4) == 0; }
    void put(int i, __m128i colors, int n) const
    {
        const auto coverage = uint32_t(out.coverageAt(i, n < 4 ? n : 4));
        if (n >= 4) {
            if (coverage == 0xffffffffu)
                sse2::overFour(out.pixels + i, colors);
            else
                sse2::blendFour(out.pixels + i, coverage, colors);
            return;
        }
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), colors);
        for (int k = 0; k < n; ++k)
            blendPixel(out.pixels[i + k], (coverage >> (8 * k)) & 0xff, lanes[k]);
    }
};

template <bool repeat, class Output>
void sampleSmoothed(const BitmapRun& run, int count, const Output& output)
{
    Lanes<repeat> across(run.u, run.du, run.width), down(run.v, run.dv, run.height);
    alignas(16) int32_t x0[4], x1[4], y0[4], y1[4];
    for (int i = 0; i < count; i += 4, across.advance(), down.advance()) {
        if (output.skips(i, count - i))
            continue;
        __m128i at, next;
        across.pixels(at, next);
        _mm_store_si128(reinterpret_cast<__m128i*>(x0), at);
        _mm_store_si128(reinterpret_cast<__m128i*>(x1), next);
        down.pixels(at, next);
        _mm_store_si128(reinterpret_cast<__m128i*>(y0), at);
        _mm_store_si128(reinterpret_cast<__m128i*>(y1), next);
        uint32_t corners[4][4];
        for (int k = 0; k < 4; ++k) {
            const uint32_t* upper = run.pixels + y0[k] * run.stride;
            const uint32_t* lower = run.pixels + y1[k] * run.stride;
            corners[0][k] = upper[x0[k]];
            corners[1][k] = upper[x1[k]];
            corners[2][k] = lower[x0[k]];
            corners[3][k] = lower[x1[k]];
        }
        auto load = [](const uint32_t* four) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(four)); };
        output.put(i,
            filter(load(corners[0]), load(corners[1]), load(corners[2]), load(corners[3]), across.fraction(),
                down.fraction()),
            count - i);
    }
}

template <bool repeat, class Output>
void sampleNearest(const BitmapRun& run, int count, const Output& output)
{
    Lanes<repeat> across(run.u, run.du, run.width), down(run.v, run.dv, run.height);
    alignas(16) int32_t columns[4], rows[4];
    for (int i = 0; i < count; i += 4, across.advance(), down.advance()) {
        if (output.skips(i, count - i))
            continue;
        _mm_store_si128(reinterpret_cast<__m128i*>(columns), across.nearest());
        _mm_store_si128(reinterpret_cast<__m128i*>(rows), down.nearest());
        const int n = count - i < 4 ? count - i : 4;
        alignas(16) uint32_t colors[4] = {};
        for (int k = 0; k < n; ++k)
            colors[k] = run.pixels[rows[k] * run.stride + columns[k]];
        output.put(i, _mm_load_si128(reinterpret_cast<const __m128i*>(colors)), n);
    }
}

template <bool smooth, bool repeat, class Output>
void sampleRun(const BitmapRun& run, int count, const Output& output)
{
    if constexpr (smooth)
        sampleSmoothed<repeat>(run, count, output);
    else
        sampleNearest<repeat>(run, count, output);
}

// The loop for the bitmap's kind and the output's.
template <bool smooth>
void sample(const BitmapRun& run, int count, const RunOutput& out)
{
    if (!out.blend)
        (run.repeat ? sampleRun<smooth, true, Store> : sampleRun<smooth, false, Store>)(run, count, Store { out.pixels });
    else
        (run.repeat ? sampleRun<smooth, true, Blend> : sampleRun<smooth, false, Blend>)(run, count, Blend { out });
}

} // namespace

void sampleSmoothedSse2(const BitmapRun& run, int count, const RunOutput& out)
{
    sample<true>(run, count, out);
}

void sampleNearestSse2(const BitmapRun& run, int count, const RunOutput& out)
{
    sample<false>(run, count, out);
}

} // namespace swf::raster

#endif
