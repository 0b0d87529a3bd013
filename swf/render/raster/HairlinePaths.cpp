#include "swf/render/raster/HairlinePaths.h"

#include "swf/render/raster/Flattening.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace swf::raster {

namespace {

// How far a chord of a one-pixel line's curve may stray from it, in pixels.
constexpr double hairlineTolerance = 0.04;

// Whether the three points lie beyond one side of the target grown by a
// margin wider than the line reaches: then so does the curve they hold.
bool outside(const double (&x)[3], const double (&y)[3], int width, int height)
{
    constexpr double margin = 2;
    auto all = [](const double (&v)[3], auto test) { return test(v[0]) && test(v[1]) && test(v[2]); };
    return all(x, [](double v) { return v < -margin; }) || all(y, [](double v) { return v < -margin; })
        || all(x, [width](double v) { return v > width + margin; })
        || all(y, [height](double v) { return v > height + margin; });
}

} // namespace

float hairlineCapReach(CapStyle cap)
{
    switch (cap) {
    case CapStyle::None:
        return 0;
    case CapStyle::Square:
        return 0.5f;
    case CapStyle::Round:
        break;
    }
    return float(std::numbers::pi / 8);
}

HairlineReach appendHairlinePaths(const LineEdges& line, const LineStyle& style, const Matrix& m, int width,
    int height, size_t maxPoints, std::vector<double>& points, std::vector<RecordedHairline>& paths)
{
    HairlineReach reach;
    const size_t base = points.size() / 2;
    auto add = [&](double x, double y) {
        const size_t held = points.size();
        if (held / 2 > paths.back().first && points[held - 2] == x && points[held - 1] == y)
            return;
        points.push_back(x);
        points.push_back(y);
        reach.minX = std::min(reach.minX, x);
        reach.maxX = std::max(reach.maxX, x);
        reach.minY = std::min(reach.minY, y);
        reach.maxY = std::max(reach.maxY, y);
    };
    const float startReach = hairlineCapReach(style.startCap), endReach = hairlineCapReach(style.endCap);
    for (size_t k = 0; k < line.pathStarts.size(); ++k) {
        const size_t first = line.pathStarts[k];
        const size_t end = k + 1 < line.pathStarts.size() ? line.pathStarts[k + 1] : line.edges.size();
        if (first >= end)
            continue;
        const Edge& start = line.edges[first];
        const Edge& last = line.edges[end - 1];
        paths.push_back({ uint32_t(points.size() / 2), 0, startReach, endReach,
            !style.noClose && last.x1 == start.x0 && last.y1 == start.y0 });
        add(m.a * start.x0 + m.c * start.y0 + m.tx, m.b * start.x0 + m.d * start.y0 + m.ty);
        for (size_t i = first; i < end; ++i) {
            const Edge& e = line.edges[i];
            const double x1 = m.a * e.x1 + m.c * e.y1 + m.tx, y1 = m.b * e.x1 + m.d * e.y1 + m.ty;
            if (e.curved) {
                const double x0 = points[points.size() - 2], y0 = points[points.size() - 1];
                const double cx = m.a * e.cx + m.c * e.cy + m.tx, cy = m.b * e.cx + m.d * e.cy + m.ty;
                // A quadratic cut into n even pieces strays at most
                // |p0 - 2c + p1| / (8 n^2).
                const double bend = std::hypot(x0 - 2 * cx + x1, y0 - 2 * cy + y1);
                int pieces = int(std::clamp(std::ceil(std::sqrt(bend / (8 * hairlineTolerance))), 1.0,
                    double(maxPiecesPerCurve)));
                if (points.size() / 2 - base + size_t(pieces) > maxPoints
                    || outside({ x0, cx, x1 }, { y0, cy, y1 }, width, height))
                    pieces = 1;
                for (int p = 1; p < pieces; ++p) {
                    const double t = double(p) / pieces, u = 1 - t;
                    add(u * u * x0 + 2 * u * t * cx + t * t * x1, u * u * y0 + 2 * u * t * cy + t * t * y1);
                }
            }
            add(x1, y1);
        }
        RecordedHairline& path = paths.back();
        path.end = uint32_t(points.size() / 2);
        if (path.end - path.first < 2) {
            // A path that never moves is a dot as wide as its caps reach,
            // or nothing without caps.
            if (startReach + endReach == 0) {
                points.resize(2 * size_t(path.first));
                paths.pop_back();
                continue;
            }
            points.push_back(points[points.size() - 2]);
            points.push_back(points[points.size() - 2]);
            path.end = uint32_t(points.size() / 2);
            path.closed = false;
        } else if (path.closed && path.end - path.first < 3) {
            path.closed = false; // there and back: two ends, not a loop
        }
    }
    return reach;
}

} // namespace swf::raster
