#pragma once

#include "swf/format/ShapeDefinition.h"

#include <algorithm>
#include <cmath>

namespace swf {

// How far a line's paint can reach past its path, in the units of its
// width: half the width, square caps that far diagonally, miters up to
// their limit.
inline double lineReach(const LineStyle& style)
{
    return style.width / 2.0 * std::max(std::sqrt(2.0), style.join == JoinStyle::Miter ? style.miterLimit : 1.0);
}

} // namespace swf
