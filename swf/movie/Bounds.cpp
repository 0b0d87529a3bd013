#include "swf/movie/Bounds.h"

#include "swf/movie/BitmapObject.h"
#include "swf/movie/ButtonObject.h"
#include "swf/movie/EditTextObject.h"
#include "swf/movie/ShapeObject.h"
#include "swf/movie/SpriteObject.h"
#include "swf/movie/StaticTextObject.h"
#include "swf/movie/VideoObject.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Sprites nested deeper than this add nothing: it bounds the walk the same
// way the renderer bounds drawing.
constexpr int maxBoundsNesting = 64;

int32_t clampToTwips(double value)
{
    return static_cast<int32_t>(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

void unite(std::optional<Rect>& into, const Rect& rect)
{
    if (!into) {
        into = rect;
        return;
    }
    into->xMin = std::min(into->xMin, rect.xMin);
    into->xMax = std::max(into->xMax, rect.xMax);
    into->yMin = std::min(into->yMin, rect.yMin);
    into->yMax = std::max(into->yMax, rect.yMax);
}

std::optional<Rect> boundsAt(const DisplayObject& object, const Matrix& toSpace, BoundsKind kind, int nesting)
{
    switch (object.kind()) {
    case DisplayObject::Kind::Shape: {
        const auto& shape = static_cast<const ShapeObject&>(object);
        if (!shape.definitionPtr())
            return std::nullopt;
        const ShapeDefinition& definition = shape.definition();
        return transformRect(kind == BoundsKind::WithLines ? definition.bounds : definition.edgeBounds, toSpace);
    }
    case DisplayObject::Kind::MorphShape: {
        const auto& morph = static_cast<const MorphShapeObject&>(object);
        if (!morph.definitionPtr())
            return std::nullopt;
        double t = morph.ratio.value_or(0) / 65535.0;
        const bool lines = kind == BoundsKind::WithLines;
        const Rect& a = lines ? morph.definition().startBounds : morph.definition().startEdgeBounds;
        const Rect& b = lines ? morph.definition().endBounds : morph.definition().endEdgeBounds;
        auto mix = [t](int32_t x, int32_t y) { return clampToTwips(x + (y - x) * t); };
        Rect at { mix(a.xMin, b.xMin), mix(a.xMax, b.xMax), mix(a.yMin, b.yMin), mix(a.yMax, b.yMax) };
        return transformRect(at, toSpace);
    }
    case DisplayObject::Kind::StaticText: {
        const auto& text = static_cast<const StaticTextObject&>(object);
        if (!text.definitionPtr())
            return std::nullopt;
        return transformRect(text.definition().bounds, toSpace * text.definition().matrix);
    }
    case DisplayObject::Kind::EditText: {
        const auto& field = static_cast<const EditTextObject&>(object);
        return field.definitionPtr() ? std::optional(transformRect(field.definition().bounds, toSpace)) : std::nullopt;
    }
    case DisplayObject::Kind::Sprite: {
        const auto& sprite = static_cast<const SpriteObject&>(object);
        std::optional<Rect> result;
        if (sprite.drawing()) {
            if (auto drawn = sprite.drawing()->bounds())
                unite(result, transformRect(*drawn, toSpace));
        }
        if (nesting >= maxBoundsNesting)
            return result;
        for (const auto& [depth, child] : sprite.displayList().objects()) {
            if (auto childBounds = boundsAt(*child, toSpace * child->matrix, kind, nesting + 1))
                unite(result, *childBounds);
        }
        return result;
    }
    case DisplayObject::Kind::Button: {
        // A button measures as the state it shows.
        std::optional<Rect> result;
        if (nesting >= maxBoundsNesting)
            return result;
        for (const auto& [depth, child] : static_cast<const ButtonObject&>(object).displayList().objects()) {
            if (auto childBounds = boundsAt(*child, toSpace * child->matrix, kind, nesting + 1))
                unite(result, *childBounds);
        }
        return result;
    }
    case DisplayObject::Kind::Video: {
        // A video measures as its frame.
        const VideoDefinition& stream = static_cast<const VideoObject&>(object).definition();
        return transformRect(Rect { 0, stream.width * 20, 0, stream.height * 20 }, toSpace);
    }
    case DisplayObject::Kind::Bitmap: {
        const Rect area = static_cast<const BitmapObject&>(object).bounds();
        return area == Rect {} ? std::nullopt : std::optional(transformRect(area, toSpace));
    }
    }
    return std::nullopt;
}

} // namespace

Rect transformRect(const Rect& rect, const Matrix& m)
{
    const double xs[] = { double(rect.xMin), double(rect.xMax) };
    const double ys[] = { double(rect.yMin), double(rect.yMax) };
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (double x : xs) {
        for (double y : ys) {
            double px = m.a * x + m.c * y + m.tx;
            double py = m.b * x + m.d * y + m.ty;
            xMin = std::min(xMin, px);
            xMax = std::max(xMax, px);
            yMin = std::min(yMin, py);
            yMax = std::max(yMax, py);
        }
    }
    return { clampToTwips(xMin), clampToTwips(xMax), clampToTwips(yMin), clampToTwips(yMax) };
}

std::optional<Rect> boundsOf(const DisplayObject& object, const Matrix& toSpace, BoundsKind kind)
{
    return boundsAt(object, toSpace, kind, 0);
}

Matrix matrixToStage(const SpriteObject& sprite)
{
    Matrix result = sprite.matrix;
    int steps = 0;
    for (const SpriteObject* s = sprite.parent(); s && steps < 65536; s = s->parent(), ++steps)
        result = s->matrix * result;
    return result;
}

std::optional<Matrix> inverse(const Matrix& m)
{
    double determinant = m.a * m.d - m.b * m.c;
    if (determinant == 0 || !std::isfinite(determinant))
        return std::nullopt;
    Matrix r;
    r.a = m.d / determinant;
    r.b = -m.b / determinant;
    r.c = -m.c / determinant;
    r.d = m.a / determinant;
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    return r;
}

} // namespace swf
