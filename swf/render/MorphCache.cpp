#include "swf/render/MorphCache.h"

#include "swf/format/MorphInterpolation.h"

namespace swf {

PreparedShape& MorphCache::get(const std::shared_ptr<const MorphShapeDefinition>& definition, uint16_t ratio)
{
    if (PreparedShape* prepared = m_prepared.find(definition.get(), ratio))
        return *prepared;
    // Every morph counts at least one edge, so that empty ones are bounded
    // by the edge budget too.
    const size_t edges = definition->edges.size() + 1;
    return m_prepared.add(definition, ratio,
        std::make_unique<PreparedShape>(prepareShape(morphShapeAt(*definition, ratio), m_bitmaps)), edges);
}

} // namespace swf
