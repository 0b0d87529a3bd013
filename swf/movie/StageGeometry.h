#pragma once

#include "swf/format/Records.h"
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

// The inverse of a matrix; none when it flattens the plane (scale 0).
inline std::optional<Matrix> inverted(const Matrix& m)
{
    double det = m.a * m.d - m.b * m.c;
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return std::nullopt;
    Matrix r { m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0 };
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    return r;
}

// A timeline's own coordinates to the stage's (the main timeline's
// coordinates before its own matrix), through every parent.
inline Matrix timelineToStage(const SpriteObject& timeline)
{
    Matrix m;
    for (const SpriteObject* s = &timeline; s; s = s->parent())
        m = s->matrix * m;
    return m;
}

} // namespace swf
