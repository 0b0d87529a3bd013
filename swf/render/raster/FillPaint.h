#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/BitmapPaint.h"
#include "swf/render/raster/GradientTable.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace swf::raster {

// What a fill style paints with, its colour transform folded in: one
// premultiplied colour, or a gradient or bitmap looked up per pixel.
class FillPaint {
public:
    enum class Kind { Nothing, Solid, Gradient, Bitmap };

    // Whether the scanline renderer paints this fill type itself.
    static bool handles(FillType type);

    // toDevice maps the shape's twips to target pixels; gradient tables come
    // from `tables`, and bitmap fills find their bitmaps through `bitmaps`.
    FillPaint(const FillStyle& fill, const ColorTransform& transform, const Matrix& toDevice,
        GradientTableCache& tables, const BitmapLookup& bitmaps = {});

    Kind kind() const { return m_kind; }
    // A bitmap fill's paint, which can put its pixels straight over the
    // target; null for other fills.
    const BitmapPaint* bitmap() const { return m_bitmap ? &*m_bitmap : nullptr; }
    uint32_t color() const { return m_color; }
    // Whether every pixel it paints is opaque: through full coverage it
    // hides what lies beneath.
    bool opaque() const;

    // The gradient's or bitmap's colours of pixels (x, y) .. (x + count - 1,
    // y), taken at their centres.
    void fetch(int x, int y, int count, uint32_t* out) const;

private:
    Kind m_kind = Kind::Nothing;
    uint32_t m_color = 0;
    FillType m_type = FillType::Solid;
    SpreadMode m_spread = SpreadMode::Pad;
    double m_focal = 0; // in gradient-square units (radius 1)
    // Target pixels to the gradient square scaled to -1..1.
    double m_a = 1, m_b = 0, m_c = 0, m_d = 1, m_tx = 0, m_ty = 0;
    std::shared_ptr<const GradientTable> m_table;
    std::optional<BitmapPaint> m_bitmap;
};

} // namespace swf::raster
