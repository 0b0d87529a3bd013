#pragma once

#include "swf/format/Movie.h"
#include "swf/render/MovieBitmaps.h"
#include "swf/render/ShapeCache.h"

#include <memory>
#include <vector>

namespace swf {

// The prepared shapes and bitmaps of the movies loaded into levels and
// clips. Their character ids are their own and may name other bitmaps in
// the main movie, so each movie draws with a cache of its own.
class LoadedMovieCaches {
public:
    // The movie's cache, made on the first call; filled then with every
    // shape's QPainter form when prepareAtLoad (what the QPainter renderer
    // draws from), else left to make each on its first use.
    ShapeCache& add(const std::shared_ptr<const Movie>& movie, bool prepareAtLoad);
    // Null for a movie never added.
    ShapeCache* find(const Movie* movie) const;
    // Forgets the movies nothing else holds any more: no timeline shows them.
    void prune();
    void clear() { m_entries.clear(); }
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::shared_ptr<const Movie> movie;
        std::unique_ptr<MovieBitmaps> bitmaps; // before shapes, which draw with them
        std::unique_ptr<ShapeCache> shapes;
    };
    std::vector<Entry> m_entries;
};

} // namespace swf
