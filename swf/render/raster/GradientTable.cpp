#include "swf/render/raster/GradientTable.h"

#include "swf/render/LinearLight.h"
#include "swf/render/QtConversions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace swf::raster {

namespace {

struct Stop {
    double position;
    double r, g, b, a; // 0..1, not premultiplied
};

uint32_t premultiplied(double r, double g, double b, double a)
{
    auto level = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return level(a) << 24 | level(r * a) << 16 | level(g * a) << 8 | level(b * a);
}

// The colour at t between two stops, mixed in linear light.
Stop mixStopsInLinearLight(const Stop& x, const Stop& y, double t)
{
    auto channel = [t](double p, double q) { return mixLinearLight(p, q, t); };
    return { 0, channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), x.a + (y.a - x.a) * t };
}

// The table follows the QPainter renderer's stretches of linear-RGB
// interpolation; near a dark end they are a few levels lighter than the
// exact curve.
uint32_t mix(const Stop& x, const Stop& y, double t, InterpolationMode mode)
{
    if (mode == InterpolationMode::Linear) {
        const double scaled = t * linearRgbSteps;
        const int step = std::clamp(int(scaled), 0, linearRgbSteps - 1);
        return mix(mixStopsInLinearLight(x, y, double(step) / linearRgbSteps),
            mixStopsInLinearLight(x, y, double(step + 1) / linearRgbSteps), scaled - step, InterpolationMode::Normal);
    }
    // Premultiplied values mix linearly; dividing back out keeps one rounding.
    const double a = x.a + (y.a - x.a) * t;
    auto channel = [&](double p, double q) { return a > 0 ? (p * x.a + (q * y.a - p * x.a) * t) / a : 0.0; };
    return premultiplied(channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), a);
}

} // namespace

bool buildGradientTable(const Gradient& gradient, const ColorTransform& transform, GradientTable& table)
{
    if (gradient.stops.empty())
        return false;
    std::vector<GradientStop> sorted = gradient.stops;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const GradientStop& x, const GradientStop& y) { return x.ratio < y.ratio; });
    std::vector<Stop> stops;
    stops.reserve(sorted.size());
    for (const GradientStop& s : sorted) {
        const QColor c = transformedColor(s.color, transform);
        stops.push_back({ s.ratio / 255.0, c.redF(), c.greenF(), c.blueF(), c.alphaF() });
    }

    size_t next = 0; // the first stop past the entry
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        while (next < stops.size() && stops[next].position <= t)
            ++next;
        if (next == 0) {
            table[size_t(i)] = mix(stops.front(), stops.front(), 0, InterpolationMode::Normal);
        } else if (next == stops.size()) {
            table[size_t(i)] = mix(stops.back(), stops.back(), 0, InterpolationMode::Normal);
        } else {
            // Of stops sharing a ratio (a hard edge), the last one starts the
            // next stretch.
            const Stop& from = stops[next - 1];
            const Stop& to = stops[next];
            table[size_t(i)] = mix(from, to, (t - from.position) / (to.position - from.position), gradient.interpolation);
        }
    }
    return true;
}

} // namespace swf::raster
