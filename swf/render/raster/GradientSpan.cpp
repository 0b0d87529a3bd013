#include "swf/render/raster/GradientSpan.h"

#include <cmath>

namespace swf::raster {

namespace {

// The table entry of a position along the gradient (0 at its start, 1 at
// its end), folded into 0..1 by the spread mode. Anything not a number
// reads the first entry.
template <SpreadMode mode>
inline size_t entryAt(double t)
{
    if constexpr (mode == SpreadMode::Pad) {
        const double scaled = t * 255 + 0.5;
        if (!(scaled >= 0.5))
            return 0;
        return scaled >= 255 ? 255 : size_t(scaled);
    } else {
        double folded;
        if constexpr (mode == SpreadMode::Repeat) {
            folded = t - std::floor(t);
        } else {
            folded = t - 2 * std::floor(t / 2);
            folded = folded > 1 ? 2 - folded : folded;
        }
        const double scaled = folded * 255 + 0.5;
        return scaled >= 0 && scaled < 256 ? size_t(scaled) : 0;
    }
}

// Each position is the first's plus k steps rather than a running sum, so
// that a vector loop taking four pixels at once lands on the same values.
template <SpreadMode mode, typename Position>
void fetchRow(const GradientTable& table, double u, double v, double du, double dv, int first, int count,
    uint32_t* out, Position position)
{
    for (int i = first; i < count; ++i)
        out[i] = table[entryAt<mode>(position(u + double(i) * du, v + double(i) * dv))];
}

template <typename Position>
void fetchRowSpread(SpreadMode mode, const GradientTable& table, double u, double v, double du, double dv, int first,
    int count, uint32_t* out, Position position)
{
    switch (mode) {
    case SpreadMode::Repeat:
        fetchRow<SpreadMode::Repeat>(table, u, v, du, dv, first, count, out, position);
        return;
    case SpreadMode::Reflect:
        fetchRow<SpreadMode::Reflect>(table, u, v, du, dv, first, count, out, position);
        return;
    case SpreadMode::Pad:
        break;
    }
    fetchRow<SpreadMode::Pad>(table, u, v, du, dv, first, count, out, position);
}

} // namespace

void fetchGradientSpan(
    const GradientGeometry& g, const GradientTable& table, int x, int y, int count, uint32_t* out, SimdLevel level)
{
    const double px = x + 0.5, py = y + 0.5;
    const double u = g.a * px + g.c * py + g.tx, v = g.b * px + g.d * py + g.ty;
    int done = 0;
    if (level == SimdLevel::Avx2)
        done = fetchGradientAvx2(g, table, u, v, count, out);
    else if (level == SimdLevel::Sse2)
        done = fetchGradientSse2(g, table, u, v, count, out);
    if (g.type == FillType::LinearGradient) {
        fetchRowSpread(g.spread, table, u, v, g.a, g.b, done, count, out, [](double u, double) { return (u + 1) / 2; });
    } else if (g.focal == 0) {
        fetchRowSpread(g.spread, table, u, v, g.a, g.b, done, count, out,
            [](double u, double v) { return std::sqrt(u * u + v * v); });
    } else {
        const double f = g.focal;
        fetchRowSpread(g.spread, table, u, v, g.a, g.b, done, count, out, [f](double u, double v) {
            // Where the ray from the focal point through (u, v) meets the
            // rim, (u, v) lies at t of the way.
            const double dx = u - f, dy = v;
            const double d2 = dx * dx + dy * dy;
            const double root = std::sqrt(f * f * dx * dx + d2 * (1 - f * f));
            return d2 > 0 ? d2 / (root - f * dx) : 0.0;
        });
    }
}

} // namespace swf::raster
