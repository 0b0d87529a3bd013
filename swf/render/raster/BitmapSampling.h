#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace swf::raster {

// A run of target pixels as positions in a bitmap, in 16.16 fixed point:
// the first pixel's position and the step to the next along each axis.
//
// A repeating bitmap's positions lie within one repeat, and its steps are
// folded into (-span, span), span being the side in fixed point; sides are
// below repeatLimit, so that a position plus a step still fits 32 bits.
// A clipped bitmap's positions are stepped as they are, and all of them up
// to a vector's width past the run's end lie within +-clipLimit. Every pixel
// of the bitmap lies within 2^31 pixels of its first.
struct BitmapRun {
    static constexpr int repeatLimit = 1 << 14;
    static constexpr int64_t clipLimit = int64_t(1) << 30;
    static constexpr int widest = 8; // pixels of the widest vector

    const uint32_t* pixels;
    ptrdiff_t stride; // in pixels
    int width, height;
    bool repeat;
    int32_t u, v, du, dv;
};

// The position of the run's k-th pixel along one axis, from its first and
// its step.
inline int32_t runPosition(int32_t first, int32_t step, int k, int size, bool repeat)
{
    const int64_t position = int64_t(first) + int64_t(k) * step;
    if (!repeat)
        return int32_t(position);
    const int64_t span = int64_t(size) << 16;
    const int64_t folded = position % span;
    return int32_t(folded < 0 ? folded + span : folded);
}

// Where a run's colours go: into `pixels` as they are, or, when `blend`,
// over them each through its coverage, as blendColors puts colours over
// pixels (`coverage` null: `level` for every pixel).
struct RunOutput {
    uint32_t* pixels;
    bool blend = false;
    const uint8_t* coverage = nullptr;
    uint8_t level = 255;

    // The coverage of the `n` (at most 8) pixels from the i-th, a byte each
    // from the lowest up, and zero bytes past them.
    uint64_t coverageAt(int i, int n) const
    {
        if (!coverage)
            return n >= 8 ? level * 0x0101010101010101u : level * ((uint64_t(1) << (8 * n)) - 1) / 0xff;
        uint64_t bytes = 0;
        if (n >= 8) {
            std::memcpy(&bytes, coverage + i, 8);
            return bytes;
        }
        for (int k = 0; k < n; ++k)
            bytes |= uint64_t(coverage[i + k]) << (8 * k);
        return bytes;
    }
};

// The colours of the run's `count` pixels, filtered bilinearly or taken from
// the nearest pixel exactly as BitmapPaint's scalar loops take them, four or
// eight pixels at a time, each group put out as soon as it is made.
void sampleSmoothedSse2(const BitmapRun& run, int count, const RunOutput& out);
void sampleNearestSse2(const BitmapRun& run, int count, const RunOutput& out);
void sampleSmoothedAvx2(const BitmapRun& run, int count, const RunOutput& out);
void sampleNearestAvx2(const BitmapRun& run, int count, const RunOutput& out);

} // namespace swf::raster
