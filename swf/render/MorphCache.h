#pragma once

#include "swf/format/MorphShapeDefinition.h"
#include "swf/render/PreparedShape.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

namespace swf {

class BitmapSource;

// Prepared shapes of morphs by (definition, ratio). A tween that plays again
// finds its frames here instead of interpolating and preparing them anew.
// The least recently shown entries go first once the cache holds more than
// its entry or edge budget, so a movie with thousands of ratios stays
// bounded. Entries keep their definition alive, so a key's address is never
// reused while cached.
class MorphCache {
public:
    struct Limits {
        size_t entries = 512;
        size_t edges = 262144; // summed over the entries: large morphs count for more
    };

    explicit MorphCache(const BitmapSource* bitmaps = nullptr) : m_bitmaps(bitmaps) { }
    MorphCache(const BitmapSource* bitmaps, Limits limits) : m_bitmaps(bitmaps), m_limits(limits) { }

    // The prepared form of a (non-null) definition at a ratio, built now if
    // it is not cached. The reference holds until the entry is evicted by a
    // later get().
    PreparedShape& get(const std::shared_ptr<const MorphShapeDefinition>& definition, uint16_t ratio);

    size_t size() const { return m_order.size(); }
    size_t edges() const { return m_edges; }
    // How many shapes were built over the cache's life, for checking reuse.
    size_t builds() const { return m_builds; }
    void clear();

private:
    struct Key {
        const MorphShapeDefinition* definition;
        uint16_t ratio;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            return std::hash<const void*> {}(key.definition) ^ (size_t(key.ratio) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct Entry {
        Key key;
        std::shared_ptr<const MorphShapeDefinition> definition;
        std::unique_ptr<PreparedShape> prepared;
        size_t edges;
    };

    void evictOverBudget();

    const BitmapSource* m_bitmaps;
    Limits m_limits;
    std::list<Entry> m_order; // most recently shown first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
    size_t m_edges = 0;
    size_t m_builds = 0;
};

} // namespace swf
