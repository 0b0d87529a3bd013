// Levels and movies loaded into clips: MovieInstance's part for them.
#include "swf/movie/MovieInstance.h"

namespace swf {

namespace {

std::shared_ptr<const Timeline> mainTimelineOf(const std::shared_ptr<const Movie>& movie)
{
    return std::shared_ptr<const Timeline>(movie, &movie->timeline);
}

} // namespace

const Movie& MovieInstance::movieOf(const SpriteObject& sprite) const
{
    return *sharedMovieOf(sprite);
}

std::shared_ptr<const Movie> MovieInstance::sharedMovieOf(const SpriteObject& sprite) const
{
    for (const SpriteObject* s = &sprite; s; s = s->parent()) {
        if (s->loadedMovie)
            return s->loadedMovie;
    }
    return m_movie;
}

SpriteObject* MovieInstance::level(int number)
{
    if (number == 0)
        return &m_root;
    auto found = m_levels.find(number);
    return found != m_levels.end() ? found->second.get() : nullptr;
}

void MovieInstance::emptyTimeline(SpriteObject& sprite, std::shared_ptr<const Timeline> timeline)
{
    auto& objects = sprite.displayList().objects();
    for (auto& [depth, object] : objects)
        discard(std::move(object));
    objects.clear();
    sprite.m_timeline = std::move(timeline);
    sprite.m_currentFrame = 0;
    sprite.m_hasShownFrame = false;
    sprite.m_playing = true;
    sprite.m_drawing.reset();
    // The variables of the old content go with it.
    sprite.m_scriptSlot.reset();
    markChanged();
}

SpriteObject& MovieInstance::loadLevel(int number, std::shared_ptr<const Movie> movie, std::string url)
{
    unloadLevel(number);
    auto level = std::make_unique<SpriteObject>(SpriteObject::FromTimeline {}, mainTimelineOf(movie));
    level->levelNumber = number;
    level->loadedMovie = std::move(movie);
    level->url = std::move(url);
    level->m_bornOnTick = m_tick;
    SpriteObject& placed = *m_levels.emplace(number, std::move(level)).first->second;
    markChanged();
    m_newSprites.emplace_back(&placed, placed.lifetime());
    showFrame(placed, 0);
    return placed;
}

void MovieInstance::unloadLevel(int number)
{
    auto found = m_levels.find(number);
    if (found == m_levels.end())
        return;
    std::unique_ptr<DisplayObject> old = std::move(found->second);
    m_levels.erase(found);
    discard(std::move(old));
    markChanged();
}

bool MovieInstance::loadIntoClip(SpriteObject& clip, std::shared_ptr<const Movie> movie, std::string url)
{
    int nesting = 0;
    for (const SpriteObject* s = clip.parent(); s; s = s->parent())
        ++nesting;
    // The loaded movie's sprites nest below the clip: one that loads itself
    // into its own child ends here.
    if (nesting + 1 >= maxNesting)
        return false;
    emptyTimeline(clip, mainTimelineOf(movie));
    clip.loadedMovie = std::move(movie);
    clip.url = std::move(url);
    clip.m_bornOnTick = m_tick;
    m_newSprites.emplace_back(&clip, clip.lifetime());
    showFrame(clip, 0);
    return true;
}

void MovieInstance::unloadClip(SpriteObject& clip)
{
    auto nothing = std::make_shared<Timeline>();
    nothing->frames.resize(1);
    emptyTimeline(clip, std::move(nothing));
    clip.loadedMovie.reset();
    clip.url.clear();
    showFrame(clip, 0);
}

} // namespace swf
