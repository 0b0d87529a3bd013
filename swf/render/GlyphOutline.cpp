#include "swf/render/GlyphOutline.h"

#include "swf/render/ShapePaths.h"

namespace swf {

QPainterPath glyphOutline(const Glyph& glyph)
{
    // A glyph is a shape with a single implied fill style, so it chains into
    // contours exactly as a shape's fill does.
    ShapeStyleGroup group;
    group.fills.resize(1);
    group.edges = glyph.edges;
    std::vector<QPainterPath> paths = fillPaths(group);
    return paths.empty() ? QPainterPath {} : std::move(paths.front());
}

} // namespace swf
