// The polyline stroker's outline is the union of its pieces (a rectangle
// per segment, a join piece on the outside of each corner, a cap at each
// end) only if every piece winds the same way: the outline's signed area
// must then be exactly the sum of the pieces' areas. A piece wound the
// wrong way would subtract itself and cancel coverage under the non-zero
// rule.
#include "swf/render/raster/PolylineStroker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using swf::CapStyle;
using swf::JoinStyle;
using swf::raster::PathPoint;

constexpr double pi = std::numbers::pi;

// The integral of the winding number over the plane.
double windingArea(const swf::raster::StrokeOutline& outline)
{
    double twice = 0;
    for (size_t k = 0; k + 1 < outline.starts.size(); ++k) {
        const uint32_t first = outline.starts[k], end = outline.starts[k + 1];
        for (uint32_t i = first; i < end; ++i) {
            const swf::raster::FlatPoint& a = outline.points[i];
            const swf::raster::FlatPoint& b = outline.points[i + 1 < end ? i + 1 : first];
            twice += double(a.x) * b.y - double(b.x) * a.y;
        }
    }
    return std::abs(twice / 2);
}

swf::raster::PolylinePen penOf(JoinStyle join, CapStyle start, CapStyle end)
{
    swf::raster::PolylinePen pen;
    pen.width = 2;
    pen.join = join;
    pen.miterLimit = 3;
    pen.startCap = start;
    pen.endCap = end;
    pen.tolerance = 0.001;
    return pen;
}

} // namespace

TEST(PolylineStroker, EveryPieceAddsItsAreaOnce)
{
    const std::vector<PathPoint> segment { { 0, 0 }, { 10, 0 } };
    const std::vector<PathPoint> corner { { 0, 0 }, { 10, 0 }, { 10, 10 } };
    const std::vector<PathPoint> cornerTurningTheOtherWay { { 0, 0 }, { 10, 0 }, { 10, -10 } };
    const std::vector<PathPoint> cornerWithStops { { 0, 0 }, { 0, 0 }, { 10, 0 }, { 10, 0 }, { 10, 10 } };
    const std::vector<PathPoint> reversal { { 0, 0 }, { 10, 0 }, { 0, 0 } };
    const std::vector<PathPoint> square { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } };
    struct Case {
        const char* name;
        std::vector<PathPoint> points;
        bool closed;
        swf::raster::PolylinePen pen;
        double area;
    };
    // Width 2: a segment of length 10 is 20, a round cap half a unit disc,
    // a miter at a right angle a unit square.
    const std::vector<Case> cases {
        { "a flat-capped segment is its rectangle", segment, false,
            penOf(JoinStyle::Round, CapStyle::None, CapStyle::None), 20 },
        { "square caps reach half the width past each end", segment, false,
            penOf(JoinStyle::Round, CapStyle::Square, CapStyle::Square), 24 },
        { "round caps make the ends half discs", segment, false,
            penOf(JoinStyle::Round, CapStyle::Round, CapStyle::Round), 20 + pi },
        { "each end takes its own cap", segment, false, penOf(JoinStyle::Round, CapStyle::Square, CapStyle::Round),
            22 + pi / 2 },
        { "a miter at a right angle", corner, false, penOf(JoinStyle::Miter, CapStyle::None, CapStyle::None), 41 },
        { "a miter turning the other way", cornerTurningTheOtherWay, false,
            penOf(JoinStyle::Miter, CapStyle::None, CapStyle::None), 41 },
        { "a bevel at a right angle", corner, false, penOf(JoinStyle::Bevel, CapStyle::None, CapStyle::None), 40.5 },
        { "a round join at a right angle", corner, false, penOf(JoinStyle::Round, CapStyle::None, CapStyle::None),
            40 + pi / 4 },
        { "points the path stays at change nothing", cornerWithStops, false,
            penOf(JoinStyle::Miter, CapStyle::None, CapStyle::None), 41 },
        // Going straight back, both sides are outside the corner: each
        // adds its join piece over the same ground.
        { "a round reversal", reversal, false, penOf(JoinStyle::Round, CapStyle::None, CapStyle::None), 40 + pi },
        { "a bevelled reversal", reversal, false, penOf(JoinStyle::Bevel, CapStyle::None, CapStyle::None), 40 },
        { "a mitered reversal runs on for the limit", reversal, false,
            penOf(JoinStyle::Miter, CapStyle::None, CapStyle::None), 40 + 2 * 12 },
        { "a closed square is mitered all round", square, true,
            penOf(JoinStyle::Miter, CapStyle::Square, CapStyle::Square), 84 },
        { "a closed square with round joins", square, true, penOf(JoinStyle::Round, CapStyle::Square, CapStyle::Square),
            80 + pi },
        { "a closed square left open keeps its caps", square, false,
            penOf(JoinStyle::Bevel, CapStyle::Square, CapStyle::Square), 80 + 1.5 + 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swf::raster::StrokeOutline outline;
        ASSERT_TRUE(swf::raster::strokePolyline(c.points, c.closed, c.pen, outline));
        outline.starts.push_back(uint32_t(outline.points.size()));
        EXPECT_NEAR(windingArea(outline), c.area, 0.01);
    }
}

TEST(PolylineStroker, APathThatNeverMovesIsLeftToTheCaller)
{
    for (const std::vector<PathPoint>& points : { std::vector<PathPoint> { { 3, 4 } },
             std::vector<PathPoint> { { 3, 4 }, { 3, 4 }, { 3, 4 } }, std::vector<PathPoint> {} }) {
        swf::raster::StrokeOutline outline;
        outline.points = { { 1, 2 } };
        EXPECT_FALSE(swf::raster::strokePolyline(
            points, false, penOf(JoinStyle::Round, CapStyle::Round, CapStyle::Round), outline));
        EXPECT_EQ(outline.points.size(), 1u);
        EXPECT_TRUE(outline.starts.empty());
    }
}
