#pragma once

#include "swf/format/Records.h"
#include "swf/render/raster/ShapeEdges.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf::raster {

struct FlatPoint {
    float x, y; // twips
};

// One group's edges as polylines: edge i runs through
// points[starts[i]] .. points[starts[i + 1] - 1].
struct FlatGroup {
    std::vector<FlatPoint> points;
    std::vector<uint32_t> starts;
};

struct FlatShape {
    int bucket = 0;
    std::vector<FlatGroup> groups; // parallel to ShapeEdges::groups
};

// The power-of-two scale bucket a matrix from twips to pixels falls in: the
// smallest b with 2^b at least its largest stretch, within sane limits.
int scaleBucket(const Matrix& toDevice);

// The most pieces one curve is cut into, and the most points one flattened
// shape may hold; past the latter every curve gets fewer pieces, down to one.
inline constexpr int maxPiecesPerCurve = 256;
inline constexpr size_t maxFlatPoints = size_t(1) << 23;

// How far, in twips, a flattened curve may stray at any scale within the
// bucket: 1/25 pixel.
double flatteningTolerance(int bucket);

// Cuts the curves into straight pieces no further than 1/25 pixel from
// the curve at any scale within the bucket.
FlatShape flatten(const ShapeEdges& shape, int bucket);

// Flattened forms of one shape by scale bucket, the most recently used few.
class FlatShapeCache {
public:
    const FlatShape& at(const ShapeEdges& shape, int bucket);

private:
    static constexpr size_t kept = 3;
    std::vector<FlatShape> m_entries; // most recent last
};

} // namespace swf::raster
