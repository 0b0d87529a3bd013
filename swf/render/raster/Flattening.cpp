#include "swf/render/raster/Flattening.h"

#include <algorithm>
#include <cmath>

namespace swf::raster {

namespace {

constexpr int minBucket = -24, maxBucket = 20;
constexpr double tolerancePixels = 0.04;

// How many straight pieces keep a quadratic within tolerance: its distance
// from n chords is at most |p0 - 2c + p1| / (8 n^2).
int piecesFor(const Edge& e, double tolerance)
{
    if (!e.curved)
        return 1;
    const double dx = double(e.x0) - 2.0 * e.cx + e.x1, dy = double(e.y0) - 2.0 * e.cy + e.y1;
    const double n = std::ceil(std::sqrt(std::hypot(dx, dy) / (8 * tolerance)));
    return int(std::clamp(n, 1.0, double(maxPiecesPerCurve)));
}

} // namespace

double flatteningTolerance(int bucket)
{
    return tolerancePixels / std::ldexp(1.0, bucket);
}

int scaleBucket(const Matrix& m)
{
    const double stretch = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    if (!(stretch > 0))
        return minBucket;
    return std::clamp(int(std::ceil(std::log2(stretch))), minBucket, maxBucket);
}

FlatShape flatten(const ShapeEdges& shape, int bucket)
{
    const double tolerance = flatteningTolerance(bucket);
    std::vector<std::vector<int>> pieces(shape.groups.size());
    size_t total = 0;
    for (size_t g = 0; g < shape.groups.size(); ++g) {
        pieces[g].reserve(shape.groups[g].edges.size());
        for (const Edge& e : shape.groups[g].edges) {
            pieces[g].push_back(piecesFor(e, tolerance));
            total += size_t(pieces[g].back()) + 1;
        }
    }
    // A huge shape of far-reaching curves gets coarser curves rather than
    // unbounded memory.
    const double share = total > maxFlatPoints ? double(maxFlatPoints) / double(total) : 1.0;

    FlatShape flat;
    flat.bucket = bucket;
    flat.groups.resize(shape.groups.size());
    for (size_t g = 0; g < shape.groups.size(); ++g) {
        const std::vector<Edge>& edges = shape.groups[g].edges;
        FlatGroup& out = flat.groups[g];
        out.starts.reserve(edges.size() + 1);
        for (size_t i = 0; i < edges.size(); ++i) {
            const Edge& e = edges[i];
            out.starts.push_back(uint32_t(out.points.size()));
            const int n = std::max(1, int(pieces[g][i] * share));
            out.points.push_back({ float(e.x0), float(e.y0) });
            for (int k = 1; k < n; ++k) {
                const double t = double(k) / n, u = 1 - t;
                out.points.push_back({ float(u * u * e.x0 + 2 * u * t * e.cx + t * t * e.x1),
                    float(u * u * e.y0 + 2 * u * t * e.cy + t * t * e.y1) });
            }
            out.points.push_back({ float(e.x1), float(e.y1) });
        }
        out.starts.push_back(uint32_t(out.points.size()));
    }
    return flat;
}

const FlatShape& FlatShapeCache::at(const ShapeEdges& shape, int bucket)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [bucket](const FlatShape& f) { return f.bucket == bucket; });
    if (it != m_entries.end()) {
        std::rotate(it, it + 1, m_entries.end());
        return m_entries.back();
    }
    if (m_entries.size() >= kept)
        m_entries.erase(m_entries.begin());
    m_entries.push_back(flatten(shape, bucket));
    return m_entries.back();
}

} // namespace swf::raster
