#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/StrokeOutlines.h"

#include <span>

namespace swf::raster {

struct PathPoint {
    double x, y;
};

// The pen a polyline is stroked with, in the polyline's own units.
struct PolylinePen {
    double width = 0;
    JoinStyle join = JoinStyle::Round;
    double miterLimit = 3; // in widths, measured from the side of the line
    CapStyle startCap = CapStyle::Round, endCap = CapStyle::Round;
    double tolerance = 0; // how far the chords of round joins and caps may stray
};

// How many straight pieces a turn of `angle` radians needs so that round
// joins at the pieces' corners stay within the pen's tolerance: a curve
// flattened this finely strokes as smoothly as its own offset would.
int piecesForTurn(const PolylinePen& pen, double angle);

// Appends the area the pen covers along the polyline to the outline, as
// contours that all wind the same way, to be filled by the non-zero rule.
// A closed polyline (its last point its first) gets joins all round and
// no caps. The outline is the union of one rectangle per segment, a join
// piece on the outer side of each corner and a cap piece at each end;
// the inner side of a corner passes through the corner itself so that
// every piece keeps its winding. Returns false, leaving the outline as it
// was, for a polyline that never moves: its look is left to the caller.
bool strokePolyline(std::span<const PathPoint> points, bool closed, const PolylinePen& pen, StrokeOutline& out);

} // namespace swf::raster
