#include "swf/render/raster/Flattening.h"

#include <algorithm>
#include <cmath>

namespace swf::raster {

namespace {

constexpr int minBucket = -24 * bucketsPerOctave, maxBucket = 20 * bucketsPerOctave;
static_assert(bucketsPerOctave == 4, "bucketScale() and scaleBucket() step by quarter octaves");

// Text a few pixels high is most of what is flattened, and its cost is
// mostly in the number of pieces: an eighth of a pixel keeps a 9-pixel
// glyph to about 18 lines, where a 25th of one took 26, and the balanced
// corners below keep its coverage as close to the exact curve as before.
constexpr double fillTolerancePixels = 0.125;
// Stroke outlines keep the finer tolerance they were made with, at the top
// of each octave: a line zooming in is stroked anew once an octave.
constexpr double strokeTolerancePixels = 0.04;

// How many straight pieces keep a quadratic's chords within tolerance: the
// middle of each of n chords is |p0 - 2c + p1| / (4 n^2) from the curve.
int piecesFor(const Edge& e, double tolerance)
{
    if (!e.curved)
        return 1;
    const double dx = double(e.x0) - 2.0 * e.cx + e.x1, dy = double(e.y0) - 2.0 * e.cy + e.y1;
    const double n = std::ceil(std::sqrt(std::hypot(dx, dy) / (4 * tolerance)));
    return int(std::clamp(n, 1.0, double(maxPiecesPerCurve)));
}

} // namespace

double bucketScale(int bucket)
{
    static constexpr double steps[bucketsPerOctave] = { 1.0, 1.189207115002721, 1.4142135623730951,
        1.681792830507429 }; // 2^(k/4)
    return std::ldexp(steps[bucket & (bucketsPerOctave - 1)], bucket >> 2);
}

double flatteningTolerance(int bucket)
{
    return fillTolerancePixels / bucketScale(bucket);
}

int strokeBucket(int bucket)
{
    // The least multiple of four at or above it, negative ones too.
    return (bucket + bucketsPerOctave - 1) & ~(bucketsPerOctave - 1);
}

double strokeTolerance(int bucket)
{
    return strokeTolerancePixels / bucketScale(strokeBucket(bucket));
}

int scaleBucket(const Matrix& m)
{
    // The bucket b is the least with 2^(b/4) at least the stretch s, that is
    // with 2^(b/2) at least s^2. Written s^2 = f 2^e with f in [1/2, 1), b
    // is 2e less 2 when f is 1/2, less 1 when f is at most 2^(-1/2), less 0
    // above: no logarithm for each glyph drawn.
    const double squared = std::max(m.a * m.a + m.b * m.b, m.c * m.c + m.d * m.d);
    if (!(squared > 0))
        return minBucket;
    if (!(squared <= std::ldexp(1.0, maxBucket / 2)))
        return maxBucket;
    int e = 0;
    const double f = std::frexp(squared, &e);
    return std::max(2 * e - (f == 0.5 ? 2 : f <= M_SQRT1_2 ? 1 : 0), minBucket);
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
            // Chords cut inside the bend, each leaving out the area
            // |(p0 - 2c + p1) x (its end - its start)| / (6 n^2). Every
            // corner between them moved by (p0 - 2c + p1) / (6 n (n - 1))
            // away from the bend gives back the same area in all, so the
            // curve loses none: a glyph keeps its weight, not only its
            // shape.
            const double wx = double(e.x0) - 2.0 * e.cx + e.x1, wy = double(e.y0) - 2.0 * e.cy + e.y1;
            const double push = n > 1 ? 1.0 / (6.0 * n * (n - 1)) : 0.0;
            out.points.push_back({ float(e.x0), float(e.y0) });
            for (int k = 1; k < n; ++k) {
                const double t = double(k) / n, u = 1 - t;
                out.points.push_back({ float(u * u * e.x0 + 2 * u * t * e.cx + t * t * e.x1 - push * wx),
                    float(u * u * e.y0 + 2 * u * t * e.cy + t * t * e.y1 - push * wy) });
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

size_t FlatShapeCache::points() const
{
    size_t count = 0;
    for (const FlatShape& shape : m_entries) {
        for (const FlatGroup& group : shape.groups)
            count += group.points.size();
    }
    return count;
}

} // namespace swf::raster
