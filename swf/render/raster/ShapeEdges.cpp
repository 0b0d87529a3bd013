#include "swf/render/raster/ShapeEdges.h"

#include "swf/format/ShapeRecords.h"
#include "swf/format/LineReach.h"

#include <algorithm>

namespace swf::raster {

namespace {

Edge edgeOf(const ShapeEdge& e, uint16_t fill0, uint16_t fill1)
{
    const int32_t cx = e.curved ? e.controlX : int32_t((int64_t(e.fromX) + e.toX) / 2);
    const int32_t cy = e.curved ? e.controlY : int32_t((int64_t(e.fromY) + e.toY) / 2);
    return { e.fromX, e.fromY, cx, cy, e.toX, e.toY, fill0, fill1, e.curved };
}

void addLineEdge(LineEdges& line, const ShapeEdge& e)
{
    // As many as the fill edges may hold, so that indices stay 32-bit.
    if (line.edges.size() >= FillEdges::sideBit)
        return;
    const bool continues = !line.edges.empty() && line.edges.back().x1 == e.fromX && line.edges.back().y1 == e.fromY;
    if (!continues)
        line.pathStarts.push_back(uint32_t(line.edges.size()));
    line.edges.push_back(edgeOf(e, 0, 0));
}

void include(EdgeExtent& extent, const Edge& e, double reach)
{
    const double left = std::min({ e.x0, e.cx, e.x1 }) - reach, right = std::max({ e.x0, e.cx, e.x1 }) + reach;
    const double top = std::min({ e.y0, e.cy, e.y1 }) - reach, bottom = std::max({ e.y0, e.cy, e.y1 }) + reach;
    if (extent.empty) {
        extent = { left, top, right, bottom, false, extent.widestNonScalingLine };
        return;
    }
    extent.left = std::min(extent.left, left);
    extent.top = std::min(extent.top, top);
    extent.right = std::max(extent.right, right);
    extent.bottom = std::max(extent.bottom, bottom);
}

// As the prepared shape measures its paths: the fills' edges and every
// line's edges out to its reach.
EdgeExtent extentOf(const ShapeEdges& shape, const std::vector<ShapeStyleGroup>& styles)
{
    EdgeExtent extent;
    for (size_t g = 0; g < shape.groups.size(); ++g) {
        const EdgeGroup& group = shape.groups[g];
        for (const Edge& e : group.edges)
            include(extent, e, 0);
        for (const LineEdges& line : group.lines) {
            const LineStyle& style = styles[g].lines[line.style - 1];
            const double reach = lineReach(style);
            for (const Edge& e : line.edges)
                include(extent, e, reach);
            if (style.noHScale || style.noVScale)
                extent.widestNonScalingLine = std::max<double>(extent.widestNonScalingLine, style.width);
        }
    }
    return extent;
}

} // namespace

ShapeEdges buildShapeEdges(const ShapeDefinition& definition)
{
    return buildShapeEdges(ShapeRecords(definition).groups());
}

ShapeEdges buildShapeEdges(const std::vector<ShapeStyleGroup>& groups)
{
    ShapeEdges shape;
    shape.groups.reserve(groups.size());
    for (const ShapeStyleGroup& source : groups) {
        EdgeGroup group;
        const size_t fillCount = std::min<size_t>(source.fills.size(), UINT16_MAX);
        group.fillCount = uint16_t(fillCount);
        std::vector<std::vector<uint32_t>> refs(fillCount + 1);
        const size_t lineCount = std::min<size_t>(source.lines.size(), UINT16_MAX);
        std::vector<LineEdges> lines(lineCount + 1);
        for (const ShapeEdge& e : source.edges) {
            const bool hasLine = e.line > 0 && e.line <= lineCount;
            if (hasLine)
                addLineEdge(lines[e.line], e);
            const bool left = e.fill0 > 0 && e.fill0 <= fillCount;
            const bool right = e.fill1 > 0 && e.fill1 <= fillCount;
            // An edge with the same fill on both sides lies inside its region.
            const bool bounds = e.fill0 != e.fill1 && (left || right);
            group.drawable |= hasLine || bounds;
            if (!bounds || group.edges.size() >= FillEdges::sideBit)
                continue;
            const auto index = uint32_t(group.edges.size());
            if (left)
                refs[e.fill0].push_back(index | FillEdges::sideBit);
            if (right)
                refs[e.fill1].push_back(index);
            group.edges.push_back(edgeOf(e, uint16_t(left ? e.fill0 : 0), uint16_t(right ? e.fill1 : 0)));
        }
        for (size_t style = 1; style <= fillCount; ++style) {
            if (!refs[style].empty())
                group.fills.push_back({ uint16_t(style), std::move(refs[style]) });
        }
        for (size_t style = 1; style <= lineCount; ++style) {
            if (lines[style].edges.empty())
                continue;
            lines[style].style = uint16_t(style);
            lines[style].edges.shrink_to_fit();
            group.lines.push_back(std::move(lines[style]));
        }
        group.edges.shrink_to_fit();
        shape.groups.push_back(std::move(group));
    }
    shape.extent = extentOf(shape, groups);
    return shape;
}

} // namespace swf::raster
