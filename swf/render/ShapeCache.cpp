#include "swf/render/ShapeCache.h"

namespace swf {

void ShapeCache::prepareAll(const Movie& movie)
{
    for (const auto& [id, character] : movie.dictionary) {
        if (const auto* shape = std::get_if<std::shared_ptr<const ShapeDefinition>>(&character); shape && *shape)
            get(*shape);
    }
}

PreparedShape& ShapeCache::get(const std::shared_ptr<const ShapeDefinition>& definition)
{
    auto it = m_entries.find(definition.get());
    if (it == m_entries.end()) {
        auto prepared = std::make_unique<PreparedShape>(prepareShape(*definition, m_bitmaps));
        it = m_entries.emplace(definition.get(), Entry { definition, std::move(prepared) }).first;
    }
    return *it->second.prepared;
}

} // namespace swf
