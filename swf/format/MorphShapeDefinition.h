#pragma once

#include "swf/format/ShapeDefinition.h"

#include <cstdint>
#include <vector>

namespace swf {

// A MORPHFILLSTYLE as two fill styles of the same type: the fill at the
// start of the morph and at its end. Gradients have as many stops in both.
struct MorphFillStyle {
    FillStyle start;
    FillStyle end;
};

// A MORPHLINESTYLE or MORPHLINESTYLE2. Only widths, colours and the line
// fill differ between start and end; caps, join and flags are the same.
struct MorphLineStyle {
    LineStyle start;
    LineStyle end;
};

// One start edge with the end edge it turns into. Pairs are made when the
// tag is read: both are straight, or both curved (a straight edge paired
// with a curve becomes a curve whose control point is its middle). The
// style indices are those of the start edge, 1-based into the morph's
// arrays.
struct MorphEdge {
    ShapeEdge start;
    ShapeEdge end;
};

// DefineMorphShape and DefineMorphShape2: a shape between a start and an end
// form, shown at the ratio of the PlaceObject that places it (see
// morphShapeAt()).
struct MorphShapeDefinition {
    uint16_t id = 0;
    int version = 1; // 1 for DefineMorphShape, 2 for DefineMorphShape2
    Rect startBounds;
    Rect endBounds;
    Rect startEdgeBounds; // DefineMorphShape2; otherwise equal to the bounds
    Rect endEdgeBounds;
    bool usesNonScalingStrokes = false;
    bool usesScalingStrokes = false;
    std::vector<MorphFillStyle> fills;
    std::vector<MorphLineStyle> lines;
    std::vector<MorphEdge> edges;
};

} // namespace swf
