#pragma once

#include "swf/format/ShapeDefinition.h"

#include <cstdint>
#include <vector>

namespace swf::raster {

// One edge as the file gives it, in twips: fill0 lies on its left and fill1
// on its right as it runs from (x0, y0) to (x1, y1) (with y growing down).
// A straight edge has its control point halfway along.
struct Edge {
    int32_t x0, y0, cx, cy, x1, y1;
    uint16_t fill0, fill1;
    bool curved;
};

// The edges bounding one fill style: indices into the group's edges, with
// sideBit set where the fill lies on the edge's left (fill0).
struct FillEdges {
    static constexpr uint32_t sideBit = 0x80000000u;
    uint16_t style; // 1-based
    std::vector<uint32_t> refs;
};

// The edges drawn with one line style, in file order, as paths: a path
// breaks where an edge does not start where the style's previous edge
// ended. Path k runs through edges[pathStarts[k]] .. edges[pathStarts[k + 1] - 1]
// (the last to the end); only the curves' points count, the fill sides not.
struct LineEdges {
    uint16_t style; // 1-based
    std::vector<Edge> edges;
    std::vector<uint32_t> pathStarts;
};

// The edges of one style group: the edges that bound a fill the group has,
// and separately those drawn with each of its line styles.
struct EdgeGroup {
    std::vector<Edge> edges;
    uint16_t fillCount = 0;
    // Whether the group draws anything at all (a fill or a line), as the
    // prepared shape keeps exactly those groups.
    bool drawable = false;
    // The fills with at least one edge, in style order.
    std::vector<FillEdges> fills;
    // The lines with at least one edge, in style order.
    std::vector<LineEdges> lines;
};

// What a shape's edges cover in twips, the reach of its lines included, and
// its widest line that keeps its width on screen (in stage twips: it can
// reach further): what culling the shape needs.
struct EdgeExtent {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
    double widestNonScalingLine = 0;
};

// A shape's edges kept compact, built once from the parsed records; the
// start of each new-styles group begins a new EdgeGroup.
struct ShapeEdges {
    std::vector<EdgeGroup> groups;
    EdgeExtent extent;
};

ShapeEdges buildShapeEdges(const std::vector<ShapeStyleGroup>& groups);
// The definition's records read for the moment (see ShapeRecords).
ShapeEdges buildShapeEdges(const ShapeDefinition& definition);

} // namespace swf::raster
