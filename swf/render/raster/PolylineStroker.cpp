#include "swf/render/raster/PolylineStroker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace swf::raster {

namespace {

struct Vec {
    double x, y;
};

Vec operator+(Vec a, Vec b) { return { a.x + b.x, a.y + b.y }; }
Vec operator-(Vec a, Vec b) { return { a.x - b.x, a.y - b.y }; }
Vec operator*(Vec a, double s) { return { a.x * s, a.y * s }; }
Vec operator-(Vec a) { return { -a.x, -a.y }; }

// The most chords a half turn of a round join or cap is cut into, however
// wide the pen.
constexpr int maxArcPieces = maxPiecesPerCurve;

// The angle one chord of a circle of the given radius may span while
// straying at most the tolerance from it.
double arcStep(double radius, double tolerance)
{
    if (!(tolerance < radius))
        return std::numbers::pi / 2;
    return std::max(2 * std::acos(1 - tolerance / radius), std::numbers::pi / maxArcPieces);
}

class Stroker {
public:
    Stroker(const PolylinePen& pen, StrokeOutline& out)
        : m_pen(pen)
        , m_half(pen.width / 2)
        , m_step(arcStep(pen.width / 2, pen.tolerance))
        , m_out(out)
    {
    }

    // One side of the path, running along `points` (and `directions`, the
    // unit direction of each segment) with the pen on its left. Starts at
    // the first segment's offset start unless the contour is already there.
    void side(const std::vector<Vec>& points, const std::vector<Vec>& directions, bool closed, bool emitStart)
    {
        const size_t segments = directions.size();
        if (emitStart)
            emit(points[0] + normal(directions[0]));
        for (size_t i = 0; i < segments; ++i) {
            if (i > 0)
                join(points[i], directions[i - 1], directions[i]);
            emit(points[i + 1] + normal(directions[i]));
        }
        if (closed)
            join(points[0], directions[segments - 1], directions[0]);
    }

    // From the end's left offset round the end to its right one.
    void cap(Vec end, Vec direction, CapStyle style)
    {
        const Vec n = normal(direction);
        switch (style) {
        case CapStyle::None:
            break;
        case CapStyle::Square: {
            const Vec ahead = direction * m_half;
            emit(end + n + ahead);
            emit(end - n + ahead);
            break;
        }
        case CapStyle::Round:
            arc(end, n, -std::numbers::pi);
            break;
        }
        emit(end - n);
    }

    void beginContour() { m_out.starts.push_back(uint32_t(m_out.points.size())); }

    // A contour closes back to its first point by itself.
    void endContour()
    {
        const size_t first = m_out.starts.back();
        if (m_out.points.size() > first + 1) {
            const FlatPoint& a = m_out.points[first];
            const FlatPoint& b = m_out.points.back();
            if (a.x == b.x && a.y == b.y)
                m_out.points.pop_back();
        }
    }

private:
    // The offset to the left of a direction, half the pen's width long.
    Vec normal(Vec d) const { return Vec { -d.y, d.x } * m_half; }

    void emit(Vec p) { m_out.points.push_back({ float(p.x), float(p.y) }); }

    // From the corner's offset along d0 to its offset along d1, on the
    // left. Where the path turns left, the left is the inside: the side
    // goes back to the corner, which leaves the overlap of the two
    // segments' rectangles to the non-zero rule.
    void join(Vec corner, Vec d0, Vec d1)
    {
        const double cross = d0.x * d1.y - d0.y * d1.x, dot = d0.x * d1.x + d0.y * d1.y;
        const Vec n0 = normal(d0), n1 = normal(d1);
        if (cross > 0) {
            emit(corner);
            emit(corner + n1);
            return;
        }
        switch (m_pen.join) {
        case JoinStyle::Bevel:
            break;
        case JoinStyle::Round: {
            // Turning right is a negative angle; a full reversal turns
            // right too, round the front of the corner.
            const double turn = std::atan2(cross, dot);
            arc(corner, n0, turn > 0 ? -turn : turn);
            break;
        }
        case JoinStyle::Miter: {
            // The miter's point lies tan(turn / 2) half-widths past the
            // offsets' ends; past the limit (in widths, from the offset's
            // end) both offsets run on for the limit and are joined there.
            const double reach = m_pen.width * m_pen.miterLimit;
            const Vec a = corner + n0;
            if (1 + dot > 0 && m_half * -cross <= reach * (1 + dot)) {
                emit(a + d0 * (m_half * -cross / (1 + dot)));
            } else {
                emit(a + d0 * reach);
                emit(corner + n1 - d1 * reach);
            }
            break;
        }
        }
        emit(corner + n1);
    }

    // The points of a circle's arc about the centre, from the offset `from`
    // turned by `sweep` radians, after `from` and up to but not including
    // its end.
    void arc(Vec centre, Vec from, double sweep)
    {
        int pieces = int(std::ceil(std::abs(sweep) / m_step));
        if (m_out.points.size() > maxStrokePoints)
            pieces = 1;
        for (int k = 1; k < pieces; ++k) {
            const double angle = sweep * k / pieces, c = std::cos(angle), s = std::sin(angle);
            emit(centre + Vec { from.x * c - from.y * s, from.x * s + from.y * c });
        }
    }

    const PolylinePen& m_pen;
    const double m_half;
    const double m_step;
    StrokeOutline& m_out;
};

} // namespace

int piecesForTurn(const PolylinePen& pen, double angle)
{
    return int(
        std::clamp(std::ceil(std::abs(angle) / arcStep(pen.width / 2, pen.tolerance)), 1.0, double(maxPiecesPerCurve)));
}

bool strokePolyline(std::span<const PathPoint> input, bool closed, const PolylinePen& pen, StrokeOutline& out)
{
    // Points the path stays at add nothing: they give no direction.
    std::vector<Vec> points;
    std::vector<Vec> directions;
    points.reserve(input.size());
    directions.reserve(input.size());
    for (const PathPoint& p : input) {
        const Vec v { p.x, p.y };
        if (!points.empty()) {
            const Vec step = v - points.back();
            const double length = std::hypot(step.x, step.y);
            if (!(length > 0))
                continue;
            directions.push_back(step * (1 / length));
        }
        points.push_back(v);
    }
    if (directions.empty())
        return false;
    // A closed path's last point is its first again.
    closed = closed && directions.size() >= 2 && points.back().x == points.front().x
        && points.back().y == points.front().y;

    Stroker stroker(pen, out);
    std::vector<Vec> backPoints(points.rbegin(), points.rend());
    std::vector<Vec> backDirections(directions.size());
    std::transform(directions.rbegin(), directions.rend(), backDirections.begin(), [](Vec d) { return -d; });
    if (closed) {
        stroker.beginContour();
        stroker.side(points, directions, true, true);
        stroker.endContour();
        stroker.beginContour();
        stroker.side(backPoints, backDirections, true, true);
        stroker.endContour();
    } else {
        stroker.beginContour();
        stroker.side(points, directions, false, true);
        stroker.cap(points.back(), directions.back(), pen.endCap);
        stroker.side(backPoints, backDirections, false, false);
        stroker.cap(points.front(), -directions.front(), pen.startCap);
        stroker.endContour();
    }
    return true;
}

} // namespace swf::raster
