#include "swf/render/LoadedMovieCaches.h"

#include <algorithm>

namespace swf {

ShapeCache& LoadedMovieCaches::add(const std::shared_ptr<const Movie>& movie, bool prepareAtLoad)
{
    if (ShapeCache* known = find(movie.get()))
        return *known;
    Entry entry { movie, std::make_unique<MovieBitmaps>(*movie), nullptr };
    entry.shapes = std::make_unique<ShapeCache>(entry.bitmaps.get());
    if (prepareAtLoad)
        entry.shapes->prepareAll(*movie);
    return *m_entries.emplace_back(std::move(entry)).shapes;
}

ShapeCache* LoadedMovieCaches::find(const Movie* movie) const
{
    auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [movie](const Entry& e) { return e.movie.get() == movie; });
    return found != m_entries.end() ? found->shapes.get() : nullptr;
}

void LoadedMovieCaches::prune()
{
    std::erase_if(m_entries, [](const Entry& e) { return e.movie.use_count() == 1; });
}

} // namespace swf
