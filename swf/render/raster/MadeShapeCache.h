#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

namespace swf::raster {

struct ScanlineShape;

// Scanline shapes made on the way rather than read from a movie: a morph at
// a ratio, a glyph of a font. Each is kept by its owner (the morph or the
// font) and an index (the ratio or the glyph), and holds its owner alive so
// that the owner's address is never reused for another key while cached.
// Past the entry or edge budget the least recently used entries go, but
// never one used in the frame being drawn (a shape stays valid until the
// frame that asked for it is over) nor the most recent one.
class MadeShapeCache {
public:
    struct Limits {
        size_t entries;
        size_t edges; // summed over the entries: large shapes count for more
    };

    explicit MadeShapeCache(Limits limits);
    ~MadeShapeCache();

    // The cached shape, now the most recently used; null on a miss.
    ScanlineShape* find(const void* owner, uint32_t index);
    // Keeps a shape made after a miss.
    ScanlineShape& add(std::shared_ptr<const void> owner, uint32_t index, std::unique_ptr<ScanlineShape> shape);
    // Ends a frame: entries over the budget go, and every entry may go in
    // the next frame.
    void endFrame();

    const Limits& limits() const { return m_limits; }
    size_t size() const { return m_order.size(); }
    size_t edges() const { return m_edges; }
    // How many shapes were added over the cache's life, for checking reuse.
    size_t builds() const { return m_builds; }

private:
    struct Key {
        const void* owner;
        uint32_t index;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            return std::hash<const void*> {}(key.owner) ^ (size_t(key.index) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct Entry {
        Key key;
        std::shared_ptr<const void> owner;
        std::unique_ptr<ScanlineShape> shape;
        size_t edges;
        uint64_t frame; // the last frame that used it
    };

    void evictOverBudget();

    Limits m_limits;
    std::list<Entry> m_order; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
    size_t m_edges = 0;
    size_t m_builds = 0;
    uint64_t m_frame = 0;
};

} // namespace swf::raster
