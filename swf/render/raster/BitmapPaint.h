#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/BitmapSampling.h"
#include "swf/render/raster/SimdLevel.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace swf {
class BitmapSource;
}

namespace swf::raster {

// Where a shape's bitmap fills find their pixels, and whether the quality
// smooths bitmaps at all (high does).
struct BitmapLookup {
    const BitmapSource* source = nullptr;
    bool smoothing = false;
};

// A bitmap fill's pixels as the target sees them: the bitmap (tinted by the
// colour transform) under the fill's matrix and the device matrix, looked
// up at each pixel's centre, repeated or held at its edge pixels, and
// filtered bilinearly or taken from the nearest pixel as the QPainter path
// does.
class BitmapPaint {
public:
    // Nothing when there is no such bitmap or the matrix squashes it to a
    // line: the QPainter path draws nothing then either.
    static std::optional<BitmapPaint> make(const FillStyle& fill, const ColorTransform& transform,
        const Matrix& toDevice, const BitmapLookup& bitmaps);

    // Whether every colour it gives is opaque: the bitmap is, and so is its
    // tint. Held edge pixels and a filter's mixes of opaque pixels are too.
    bool opaque() const { return m_opaque; }

    // The premultiplied colours of pixels (x, y) .. (x + count - 1, y).
    void fetch(int x, int y, int count, uint32_t* out) const { fetch(x, y, count, out, bestSimdLevel()); }
    // The same through vector loops no wider than `level`: every level gives
    // the same colours.
    void fetch(int x, int y, int count, uint32_t* out, SimdLevel level) const;

    // The same colours put straight over the target's pixels x .. x + count
    // - 1 of row y (`target` is pixel x), each through its coverage, as
    // blendColors would put them; `coverage` null: `level` for every pixel.
    void paint(int x, int y, int count, const uint8_t* coverage, uint8_t level, uint32_t* target) const
    {
        paint(x, y, count, coverage, level, target, bestSimdLevel());
    }
    void paint(int x, int y, int count, const uint8_t* coverage, uint8_t level, uint32_t* target,
        SimdLevel simd) const;

private:
    BitmapPaint() = default;

    void sample(int x, int y, int count, const RunOutput& out, SimdLevel level) const;
    std::optional<BitmapRun> vectorRun(double u, double v, int count) const;

    QImage m_image; // keeps m_pixels alive
    const uint32_t* m_pixels = nullptr;
    int m_width = 0, m_height = 0;
    ptrdiff_t m_stride = 0; // in pixels
    bool m_repeat = true, m_smooth = false, m_opaque = false;
    bool m_vectorSized = false; // whether the vector loops can reach every pixel
    int32_t m_fixedStepAcross = 0, m_fixedStepDown = 0; // from pixel to pixel, as the loops step
    Matrix m_toBitmap; // target pixels to bitmap pixels
};

} // namespace swf::raster
