#include "swf/render/raster/ShapeEdges.h"

#include <algorithm>

namespace swf::raster {

ShapeEdges buildShapeEdges(const ShapeDefinition& definition)
{
    ShapeEdges shape;
    shape.groups.reserve(definition.groups.size());
    for (const ShapeStyleGroup& source : definition.groups) {
        EdgeGroup group;
        const size_t fillCount = std::min<size_t>(source.fills.size(), UINT16_MAX);
        group.fillCount = uint16_t(fillCount);
        std::vector<std::vector<uint32_t>> refs(fillCount + 1);
        for (const ShapeEdge& e : source.edges) {
            const bool hasLine = e.line > 0 && e.line <= source.lines.size();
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
            const int32_t cx = e.curved ? e.controlX : int32_t((int64_t(e.fromX) + e.toX) / 2);
            const int32_t cy = e.curved ? e.controlY : int32_t((int64_t(e.fromY) + e.toY) / 2);
            group.edges.push_back({ e.fromX, e.fromY, cx, cy, e.toX, e.toY, uint16_t(left ? e.fill0 : 0),
                uint16_t(right ? e.fill1 : 0), e.curved });
        }
        for (size_t style = 1; style <= fillCount; ++style) {
            if (!refs[style].empty())
                group.fills.push_back({ uint16_t(style), std::move(refs[style]) });
        }
        group.edges.shrink_to_fit();
        shape.groups.push_back(std::move(group));
    }
    return shape;
}

} // namespace swf::raster
