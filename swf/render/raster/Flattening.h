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

// Scale buckets are a quarter of an octave wide, so that a curve flattened
// for the top of its bucket is never cut much finer than the scale drawn
// needs.
inline constexpr int bucketsPerOctave = 4;

// The scale bucket a matrix from twips to pixels falls in: the smallest b
// with bucketScale(b) at least its largest stretch, within sane limits.
int scaleBucket(const Matrix& toDevice);
// The largest stretch of bucket b: 2^(b/4).
double bucketScale(int bucket);

// The most pieces one curve is cut into, and the most points one flattened
// shape may hold; past the latter every curve gets fewer pieces, down to one.
inline constexpr int maxPiecesPerCurve = 256;
inline constexpr size_t maxFlatPoints = size_t(1) << 23;

// How far, in twips, a chord of a flattened fill edge may stray from its
// curve at any scale within the bucket: 1/8 pixel.
double flatteningTolerance(int bucket);

// Stroke outlines are made for whole octaves: the bucket at the top of the
// octave a bucket lies in, and how far, in twips, a stroke outline's curves
// may stray at any scale within it (1/25 pixel).
int strokeBucket(int bucket);
double strokeTolerance(int bucket);

// Cuts the curves into straight pieces whose chords stray no further than
// the bucket's tolerance, their corners set so that each curve's polyline
// encloses the area the curve does.
FlatShape flatten(const ShapeEdges& shape, int bucket);

// Flattened forms of one shape by scale bucket, the most recently used few.
class FlatShapeCache {
public:
    const FlatShape& at(const ShapeEdges& shape, int bucket);
    // The points kept, over every bucket.
    size_t points() const;

private:
    static constexpr size_t kept = 3;
    std::vector<FlatShape> m_entries; // most recent last
};

} // namespace swf::raster
