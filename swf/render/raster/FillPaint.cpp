#include "swf/render/raster/FillPaint.h"

#include "swf/render/BitmapFills.h"
#include "swf/render/QtConversions.h"

#include <algorithm>
#include <cmath>

namespace swf::raster {

namespace {

// Half the side of the gradient square, in twips.
constexpr double gradientExtent = 16384;

uint32_t premultipliedColor(const QColor& c)
{
    const uint32_t a = uint32_t(c.alpha());
    auto times = [a](int v) { return (uint32_t(v) * a + 127) / 255; };
    return a << 24 | times(c.red()) << 16 | times(c.green()) << 8 | times(c.blue());
}

// A position along the gradient folded into 0..1 by the spread mode.
double spread(double t, SpreadMode mode)
{
    switch (mode) {
    case SpreadMode::Repeat:
        return t - std::floor(t);
    case SpreadMode::Reflect: {
        const double folded = t - 2 * std::floor(t / 2);
        return folded > 1 ? 2 - folded : folded;
    }
    case SpreadMode::Pad:
        break;
    }
    return std::clamp(t, 0.0, 1.0);
}

} // namespace

bool FillPaint::handles(FillType type)
{
    switch (type) {
    case FillType::Solid:
    case FillType::LinearGradient:
    case FillType::RadialGradient:
    case FillType::FocalRadialGradient:
    case FillType::RepeatingBitmap:
    case FillType::ClippedBitmap:
    case FillType::NonSmoothedRepeatingBitmap:
    case FillType::NonSmoothedClippedBitmap:
        return true;
    default:
        return false;
    }
}

FillPaint::FillPaint(const FillStyle& fill, const ColorTransform& transform, const Matrix& toDevice,
    const BitmapLookup& bitmaps)
{
    if (fill.type == FillType::Solid) {
        m_kind = Kind::Solid;
        m_color = premultipliedColor(transformedColor(fill.color, transform));
        return;
    }
    if (!handles(fill.type))
        return;
    if (isBitmapFill(fill.type)) {
        m_bitmap = BitmapPaint::make(fill, transform, toDevice, bitmaps);
        m_kind = m_bitmap ? Kind::Bitmap : Kind::Nothing;
        return;
    }
    auto table = std::make_shared<GradientTable>();
    if (!buildGradientTable(fill.gradient, transform, *table))
        return;
    const Matrix m = toDevice * fill.matrix;
    const double det = m.a * m.d - m.b * m.c;
    // A matrix that squashes the gradient square to a line leaves every
    // point past the gradient's far end; a single stop is one colour.
    if (fill.gradient.stops.size() == 1 || !std::isfinite(det) || std::abs(det) < 1e-12) {
        m_kind = Kind::Solid;
        m_color = (*table)[255];
        return;
    }
    m_kind = Kind::Gradient;
    m_type = fill.type;
    m_spread = fill.gradient.spread;
    if (fill.type == FillType::FocalRadialGradient)
        m_focal = std::clamp(fill.gradient.focalPoint, -0.998, 0.998);
    const double s = 1 / (det * gradientExtent);
    m_a = m.d * s;
    m_b = -m.b * s;
    m_c = -m.c * s;
    m_d = m.a * s;
    m_tx = (m.c * m.ty - m.d * m.tx) * s;
    m_ty = (m.b * m.tx - m.a * m.ty) * s;
    m_table = std::move(table);
}

void FillPaint::fetch(int x, int y, int count, uint32_t* out) const
{
    if (m_bitmap) {
        m_bitmap->fetch(x, y, count, out);
        return;
    }
    const GradientTable& table = *m_table;
    const double px = x + 0.5, py = y + 0.5;
    double u = m_a * px + m_c * py + m_tx, v = m_b * px + m_d * py + m_ty;
    for (int i = 0; i < count; ++i, u += m_a, v += m_b) {
        double t;
        if (m_type == FillType::LinearGradient) {
            t = (u + 1) / 2;
        } else if (m_focal == 0) {
            t = std::sqrt(u * u + v * v);
        } else {
            // Where the ray from the focal point through (u, v) meets the
            // rim, (u, v) lies at t of the way.
            const double dx = u - m_focal, dy = v;
            const double d2 = dx * dx + dy * dy;
            const double root = std::sqrt(m_focal * m_focal * dx * dx + d2 * (1 - m_focal * m_focal));
            t = d2 > 0 ? d2 / (root - m_focal * dx) : 0;
        }
        const double folded = spread(t, m_spread);
        out[i] = table[folded >= 0 && folded <= 1 ? size_t(folded * 255 + 0.5) : 0];
    }
}

} // namespace swf::raster
