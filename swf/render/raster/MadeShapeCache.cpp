#include "swf/render/raster/MadeShapeCache.h"

#include "swf/render/raster/ScanlineRenderer.h"

namespace swf::raster {

MadeShapeCache::MadeShapeCache(Limits limits)
    : m_limits(limits), m_shapes({ limits.entries, limits.edges }, BoundedCache<ScanlineShape>::Sparing::Frame)
{
}

MadeShapeCache::~MadeShapeCache() = default;

ScanlineShape& MadeShapeCache::add(std::shared_ptr<const void> owner, uint32_t index, std::unique_ptr<ScanlineShape> shape)
{
    // Every shape counts at least one edge, so that empty ones are bounded
    // by the edge budget too.
    size_t edges = 1;
    for (const EdgeGroup& group : shape->edges.groups)
        edges += group.edges.size();
    return m_shapes.add(std::move(owner), index, std::move(shape), edges);
}

size_t MadeShapeCache::flatPoints() const
{
    size_t points = 0;
    m_shapes.forEach([&points](const ScanlineShape& shape) { points += shape.flat.points(); });
    return points;
}

} // namespace swf::raster
