#include "swf/format/MorphInterpolation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

namespace {

class Interpolator {
public:
    explicit Interpolator(uint16_t ratio) : m_t(ratio / 65535.0) { }

    double number(double a, double b) const { return a + (b - a) * m_t; }

    template <typename Int>
    Int integer(Int a, Int b) const
    {
        const double value = std::round(number(a, b));
        return static_cast<Int>(
            std::clamp<double>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
    }

    Rgba color(const Rgba& a, const Rgba& b) const
    {
        return { integer(a.r, b.r), integer(a.g, b.g), integer(a.b, b.b), integer(a.a, b.a) };
    }

    Matrix matrix(const Matrix& a, const Matrix& b) const
    {
        return { number(a.a, b.a), number(a.b, b.b), number(a.c, b.c), number(a.d, b.d), number(a.tx, b.tx),
            number(a.ty, b.ty) };
    }

    Rect rect(const Rect& a, const Rect& b) const
    {
        return { integer(a.xMin, b.xMin), integer(a.xMax, b.xMax), integer(a.yMin, b.yMin),
            integer(a.yMax, b.yMax) };
    }

    FillStyle fill(const FillStyle& a, const FillStyle& b) const
    {
        FillStyle result = a;
        result.color = color(a.color, b.color);
        result.matrix = matrix(a.matrix, b.matrix);
        result.gradient.focalPoint = number(a.gradient.focalPoint, b.gradient.focalPoint);
        const size_t stops = std::min(a.gradient.stops.size(), b.gradient.stops.size());
        result.gradient.stops.resize(stops);
        for (size_t i = 0; i < stops; ++i) {
            const GradientStop& from = a.gradient.stops[i];
            const GradientStop& to = b.gradient.stops[i];
            result.gradient.stops[i] = { integer(from.ratio, to.ratio), color(from.color, to.color) };
        }
        return result;
    }

    LineStyle line(const LineStyle& a, const LineStyle& b) const
    {
        LineStyle result = a;
        result.width = integer(a.width, b.width);
        result.color = color(a.color, b.color);
        if (a.hasFill)
            result.fill = fill(a.fill, b.fill);
        return result;
    }

    ShapeEdge edge(const ShapeEdge& a, const ShapeEdge& b) const
    {
        ShapeEdge result = a;
        result.fromX = integer(a.fromX, b.fromX);
        result.fromY = integer(a.fromY, b.fromY);
        result.toX = integer(a.toX, b.toX);
        result.toY = integer(a.toY, b.toY);
        if (a.curved) {
            result.controlX = integer(a.controlX, b.controlX);
            result.controlY = integer(a.controlY, b.controlY);
        }
        return result;
    }

private:
    double m_t;
};

} // namespace

ShapeDefinition morphShapeAt(const MorphShapeDefinition& morph, uint16_t ratio)
{
    const Interpolator between(ratio);
    ShapeDefinition shape;
    shape.id = morph.id;
    // Morph colours are RGBA, and DefineMorphShape2 has LINESTYLE2's fields,
    // as DefineShape3 and DefineShape4 have.
    shape.version = morph.version >= 2 ? 4 : 3;
    shape.bounds = between.rect(morph.startBounds, morph.endBounds);
    shape.edgeBounds = between.rect(morph.startEdgeBounds, morph.endEdgeBounds);
    shape.usesNonScalingStrokes = morph.usesNonScalingStrokes;
    shape.usesScalingStrokes = morph.usesScalingStrokes;

    ShapeStyleGroup group;
    group.fills.reserve(morph.fills.size());
    for (const MorphFillStyle& fill : morph.fills)
        group.fills.push_back(between.fill(fill.start, fill.end));
    group.lines.reserve(morph.lines.size());
    for (const MorphLineStyle& line : morph.lines)
        group.lines.push_back(between.line(line.start, line.end));
    group.edges.reserve(morph.edges.size());
    for (const MorphEdge& edge : morph.edges)
        group.edges.push_back(between.edge(edge.start, edge.end));
    shape.groups.push_back(std::move(group));
    return shape;
}

} // namespace swf
