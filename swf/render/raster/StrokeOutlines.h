#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/Flattening.h"
#include "swf/render/raster/ShapeEdges.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace swf::raster {

// The area a line's pen covers as closed polygons, to be filled by the
// non-zero rule: contour k runs through points[starts[k]] ..
// points[starts[k + 1] - 1] and back to its first point.
struct StrokeOutline {
    std::vector<FlatPoint> points;
    std::vector<uint32_t> starts;
};

// Which outline of a line serves a frame. A line that scales with its
// object is stroked once in shape twips and serves every matrix of an
// octave of scale (strokeBucket()), as the fill edges serve a bucket. A line of fixed width on screen (hairlines,
// the one-pixel minimum, no-scale lines) is stroked in target pixels, where
// its round caps stay round under any skew; it serves every matrix with the
// same linear part and width, so moving the object costs no new stroke.
struct StrokeKey {
    bool onScreen = false;
    int bucket = 0; // shape twips only: a strokeBucket()
    double a = 0, b = 0, c = 0, d = 0, pixels = 0; // on screen only

    static StrokeKey inShape(int bucket) { return { false, bucket }; }
    static StrokeKey onScreenOf(const Matrix& toDevice, double pixels)
    {
        return { true, 0, toDevice.a, toDevice.b, toDevice.c, toDevice.d, pixels };
    }
    friend bool operator==(const StrokeKey&, const StrokeKey&) = default;
};

// The outline of the line's paths under the key, with the style's joins,
// miter limit and caps; curves come out no further than 1/25 pixel from
// the pen's. An on-screen outline is placed about the origin: the matrix's
// translation moves it into place.
StrokeOutline strokeOutline(const LineEdges& line, const LineStyle& style, const StrokeKey& key);

// The most points one outline may hold; past it its curves get coarser.
inline constexpr size_t maxStrokePoints = maxFlatPoints;

// One shape's stroke outlines, each line keeping the few last used.
class StrokeCache {
public:
    const StrokeOutline& at(size_t group, const LineEdges& line, const LineStyle& style, const StrokeKey& key);

private:
    struct Entry {
        StrokeKey key;
        StrokeOutline outline;
    };
    static constexpr size_t keptPerLine = 3;
    std::unordered_map<uint64_t, std::vector<Entry>> m_lines; // by group and style; most recent last
};

} // namespace swf::raster
