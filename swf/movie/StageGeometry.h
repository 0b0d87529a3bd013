#pragma once

#include "swf/format/Records.h"
#include "swf/movie/Bounds.h"
#include "swf/movie/SpriteObject.h"

#include <cmath>
#include <optional>

namespace swf {

struct Point {
    double x = 0, y = 0;
};

inline Point transformPoint(const Matrix& m, Point p)
{
    return { m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty };
}

} // namespace swf
