#include "swf/render/raster/MadeShapeCache.h"

#include "swf/render/raster/ScanlineRenderer.h"

namespace swf::raster {

MadeShapeCache::MadeShapeCache(Limits limits) : m_limits(limits) { }

MadeShapeCache::~MadeShapeCache() = default;

ScanlineShape* MadeShapeCache::find(const void* owner, uint32_t index)
{
    const auto it = m_index.find(Key { owner, index });
    if (it == m_index.end())
        return nullptr;
    m_order.splice(m_order.begin(), m_order, it->second);
    it->second->frame = m_frame;
    return it->second->shape.get();
}

ScanlineShape& MadeShapeCache::add(std::shared_ptr<const void> owner, uint32_t index, std::unique_ptr<ScanlineShape> shape)
{
    const Key key { owner.get(), index };
    // Every shape counts at least one edge, so that empty ones are bounded
    // by the edge budget too.
    size_t edges = 1;
    for (const EdgeGroup& group : shape->edges.groups)
        edges += group.edges.size();
    if (const auto it = m_index.find(key); it != m_index.end()) {
        m_edges -= it->second->edges;
        m_order.erase(it->second);
        m_index.erase(it);
    }
    m_order.push_front(Entry { key, std::move(owner), std::move(shape), edges, m_frame });
    m_index.emplace(key, m_order.begin());
    m_edges += edges;
    ++m_builds;
    evictOverBudget();
    return *m_order.front().shape;
}

void MadeShapeCache::endFrame()
{
    ++m_frame;
    evictOverBudget();
}

void MadeShapeCache::evictOverBudget()
{
    // The list runs from the most recently used back, so once its oldest
    // entry belongs to this frame every entry does. The most recent entry
    // stays even alone over the budget, so as not to be made every frame.
    while (m_order.size() > 1 && (m_order.size() > m_limits.entries || m_edges > m_limits.edges)
        && m_order.back().frame != m_frame) {
        const Entry& oldest = m_order.back();
        m_edges -= oldest.edges;
        m_index.erase(oldest.key);
        m_order.pop_back();
    }
}

} // namespace swf::raster
