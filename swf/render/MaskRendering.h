#pragma once

#include "swf/format/Records.h"

#include <QPainterPath>

namespace swf {

class DisplayObject;
class ShapeCache;

// The area a mask object (one with a clip depth) lets through, in target
// pixels: the union of the fills of its shape, or of every shape in its
// sprite's tree under their matrices. toDevice maps the mask's own
// coordinates to the target. Lines, visibility and colour do not matter to
// a mask.
QPainterPath maskArea(const DisplayObject& mask, const Matrix& toDevice, ShapeCache& shapes);

} // namespace swf
