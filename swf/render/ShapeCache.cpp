#include "swf/render/ShapeCache.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace swf {

namespace {

// Below this many shapes a second thread costs more than it saves.
constexpr size_t ParallelThreshold = 256;

} // namespace

void ShapeCache::prepareAll(const Movie& movie)
{
    std::vector<std::shared_ptr<const ShapeDefinition>> pending;
    for (const auto& [id, character] : movie.dictionary) {
        if (const auto* shape = std::get_if<std::shared_ptr<const ShapeDefinition>>(&character);
            shape && *shape && !m_entries.contains(shape->get()))
            pending.push_back(*shape);
    }

    // Shapes are independent of each other, so a big movie prepares them on
    // every core; each thread writes only its own slots. (A bitmap source
    // must therefore answer from several threads at once.)
    std::vector<std::unique_ptr<PreparedShape>> prepared(pending.size());
    const size_t workers = pending.size() < ParallelThreshold ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    auto prepareEvery = [&](size_t first) {
        for (size_t i = first; i < pending.size(); i += workers)
            prepared[i] = std::make_unique<PreparedShape>(prepareShape(*pending[i], m_bitmaps));
    };
    {
        std::vector<std::jthread> helpers;
        try {
            for (size_t worker = 1; worker < workers; ++worker)
                helpers.emplace_back(prepareEvery, worker);
        } catch (const std::system_error&) {
            // No thread to be had: the slots it would have filled are done below.
        }
        prepareEvery(0);
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!prepared[i])
            prepared[i] = std::make_unique<PreparedShape>(prepareShape(*pending[i], m_bitmaps));
    }

    m_entries.reserve(m_entries.size() + pending.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        const ShapeDefinition* key = pending[i].get();
        m_entries.emplace(key, Entry { std::move(pending[i]), std::move(prepared[i]) });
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

PreparedShape& ShapeCache::drawn(const std::shared_ptr<const ShapeDefinition>& definition)
{
    auto it = m_drawn.find(definition.get());
    if (it == m_drawn.end()) {
        // Drawings that changed since leave stale entries behind; dropping
        // them all at once keeps the cache bounded and costs one frame's
        // preparing.
        if (m_drawn.size() >= maxDrawnShapes)
            m_drawn.clear();
        auto prepared = std::make_unique<PreparedShape>(prepareShape(*definition, m_bitmaps));
        it = m_drawn.emplace(definition.get(), Entry { definition, std::move(prepared) }).first;
    }
    return *it->second.prepared;
}

} // namespace swf
