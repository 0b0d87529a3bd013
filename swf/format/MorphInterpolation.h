#pragma once

#include "swf/format/MorphShapeDefinition.h"

#include <cstdint>

namespace swf {

// The shape a morph shows at a PlaceObject ratio (0 = the start form, 65535
// = the end form): every coordinate, colour channel, gradient stop, matrix
// entry, focal point and line width taken linearly between start and end.
// One style group holds the morph's styles and edges.
ShapeDefinition morphShapeAt(const MorphShapeDefinition& morph, uint16_t ratio);

} // namespace swf
