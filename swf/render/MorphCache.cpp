#include "swf/render/MorphCache.h"

#include "swf/format/MorphInterpolation.h"

namespace swf {

PreparedShape& MorphCache::get(const std::shared_ptr<const MorphShapeDefinition>& definition, uint16_t ratio)
{
    const Key key { definition.get(), ratio };
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_order.splice(m_order.begin(), m_order, it->second);
        return *it->second->prepared;
    }
    auto prepared = std::make_unique<PreparedShape>(prepareShape(morphShapeAt(*definition, ratio), m_bitmaps));
    ++m_builds;
    // Every morph counts at least one edge, so that empty ones are bounded
    // by the edge budget too.
    const size_t edges = definition->edges.size() + 1;
    m_order.push_front(Entry { key, definition, std::move(prepared), edges });
    m_index.emplace(key, m_order.begin());
    m_edges += edges;
    evictOverBudget();
    return *m_order.front().prepared;
}

void MorphCache::evictOverBudget()
{
    // The newest entry stays even when it alone is over the budget: it is
    // what is being drawn.
    while (m_order.size() > 1 && (m_order.size() > m_limits.entries || m_edges > m_limits.edges)) {
        const Entry& oldest = m_order.back();
        m_edges -= oldest.edges;
        m_index.erase(oldest.key);
        m_order.pop_back();
    }
}

void MorphCache::clear()
{
    m_index.clear();
    m_order.clear();
    m_edges = 0;
}

} // namespace swf
