#include "swf/movie/MovieInstance.h"

#include "swf/movie/ButtonObject.h"
#include "swf/movie/EditTextObject.h"
#include "swf/movie/ShapeObject.h"
#include "swf/movie/StaticTextObject.h"
#include "swf/movie/VideoObject.h"

#include <algorithm>
#include <cctype>
#include <type_traits>
#include <variant>

namespace swf {

namespace {

int nestingOf(const SpriteObject& sprite)
{
    int nesting = 0;
    for (const SpriteObject* s = sprite.parent(); s; s = s->parent())
        ++nesting;
    return nesting;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

MovieInstance::MovieInstance(std::shared_ptr<const Movie> movie)
    : m_movie(std::move(movie))
    , m_root(SpriteObject::FromTimeline {}, std::shared_ptr<const Timeline>(m_movie, &m_movie->timeline))
    , m_background(m_movie->backgroundColor)
{
}

void MovieInstance::start()
{
    if (m_root.m_hasShownFrame)
        return;
    m_creationBudget = maxCreationsPerTick;
    showFrame(m_root, 0);
}

void MovieInstance::tick()
{
    ++m_tick;
    m_creationBudget = maxCreationsPerTick;
    advance(m_root);
    // The other levels play after level 0, in number order.
    std::vector<SpriteObject*> levels;
    for (auto& [number, level] : m_levels)
        levels.push_back(level.get());
    for (SpriteObject* level : levels)
        advance(*level);
}

void MovieInstance::advance(SpriteObject& sprite)
{
    uint32_t count = sprite.frameCount();
    if (sprite.m_playing && count > 0) {
        bool atEnd = sprite.m_currentFrame + 1 >= count;
        if (!atEnd)
            showFrame(sprite, sprite.m_currentFrame + 1);
        else if (&sprite == &m_root && !m_loop)
            sprite.m_playing = false;
        else if (count > 1)
            showFrame(sprite, 0);
        // A timeline of one frame stays on it: looping does not show it, nor
        // run its actions, again.
        if (&sprite == &m_root && !m_loop && sprite.m_currentFrame + 1 >= count)
            sprite.m_playing = false;
    }

    // Moving a child changes only its own list, so this one stays as it is
    // while the children move.
    std::vector<SpriteObject*> children;
    auto collect = [&](const DisplayList& list) {
        for (auto& [depth, object] : list.objects()) {
            if (object->kind() != DisplayObject::Kind::Sprite)
                continue;
            auto* child = static_cast<SpriteObject*>(object.get());
            if (child->m_bornOnTick < m_tick)
                children.push_back(child);
        }
    };
    collect(sprite.displayList());
    // Sprites shown by a button's state play as well.
    for (auto& [depth, object] : sprite.displayList().objects()) {
        if (object->kind() == DisplayObject::Kind::Button)
            collect(static_cast<ButtonObject*>(object.get())->displayList());
    }
    for (SpriteObject* child : children)
        advance(*child);
}

void MovieInstance::gotoFrame(SpriteObject& sprite, uint32_t frame)
{
    uint32_t count = sprite.frameCount();
    if (count == 0)
        return;
    showFrame(sprite, std::min(frame, count - 1));
}

bool MovieInstance::gotoLabel(SpriteObject& sprite, std::string_view label)
{
    const Timeline* timeline = sprite.timeline();
    if (!timeline)
        return false;
    for (const auto& [name, frame] : timeline->labels) {
        if (equalsIgnoringCase(name, label)) {
            gotoFrame(sprite, frame);
            return true;
        }
    }
    return false;
}

void MovieInstance::nextFrame(SpriteObject& sprite)
{
    if (sprite.m_currentFrame + 1 < sprite.frameCount())
        showFrame(sprite, sprite.m_currentFrame + 1);
    sprite.m_playing = false;
}

void MovieInstance::previousFrame(SpriteObject& sprite)
{
    if (sprite.m_currentFrame > 0)
        showFrame(sprite, sprite.m_currentFrame - 1);
    sprite.m_playing = false;
}

void MovieInstance::showFrame(SpriteObject& sprite, uint32_t frame)
{
    const Timeline* timeline = sprite.timeline();
    if (!timeline || frame >= timeline->frames.size())
        return;
    if (sprite.m_hasShownFrame && frame == sprite.m_currentFrame)
        return;

    // Forward from the frame shown, or backward by replaying from the first
    // frame; either way the instances are settled once, at the end.
    const bool continues = sprite.m_hasShownFrame && frame == sprite.m_currentFrame + 1;
    PlacementMap placements;
    uint32_t first = 0;
    if (sprite.m_hasShownFrame && frame > sprite.m_currentFrame) {
        placements = placementsOf(sprite.displayList());
        first = sprite.m_currentFrame + 1;
    }
    std::vector<std::shared_ptr<const std::vector<uint8_t>>> actions;
    std::vector<std::shared_ptr<const std::vector<uint8_t>>> initActions;
    for (uint32_t f = first; f <= frame; ++f) {
        for (const ControlTag& tag : timeline->frames[f].tags) {
            if (const auto* place = std::get_if<PlaceObject>(&tag)) {
                applyPlaceObject(placements, *place, f);
            } else if (const auto* remove = std::get_if<RemoveObject>(&tag)) {
                applyRemoveObject(placements, *remove);
            } else if (const auto* background = std::get_if<SetBackgroundColor>(&tag)) {
                // Only the main movie's colour fills the stage.
                if (m_background != background->color && &movieOf(sprite) == m_movie.get()) {
                    m_background = background->color;
                    markChanged();
                }
            } else if (const auto* doAction = std::get_if<DoAction>(&tag)) {
                if (f == frame && doAction->actions)
                    actions.push_back(doAction->actions);
            } else if (const auto* init = std::get_if<InitAction>(&tag)) {
                // Once per sprite, even when the frame is passed over.
                std::pair<const Movie*, uint16_t> key { &movieOf(sprite), init->spriteId };
                if (init->actions && std::find(m_initActionsRun.begin(), m_initActionsRun.end(), key)
                        == m_initActionsRun.end()) {
                    m_initActionsRun.push_back(key);
                    initActions.push_back(init->actions);
                }
            } else if (f == frame && m_soundCues.size() < maxSoundCues) {
                // Sounds play on the frame reached only, not on those passed.
                if (const auto* start = std::get_if<StartSoundTag>(&tag)) {
                    if (start->sound)
                        m_soundCues.push_back(
                            { &sprite, sprite.lifetime(), start->sound.get(), &movieOf(sprite), frame, continues });
                } else if (std::holds_alternative<SoundStreamBlock>(tag))
                    m_soundCues.push_back({ &sprite, sprite.lifetime(), nullptr, &movieOf(sprite), frame, continues });
            }
        }
    }
    sprite.m_currentFrame = frame;
    sprite.m_hasShownFrame = true;

    // Init actions run before every frame action queued so far; this
    // frame's actions run before those of the sprites it places.
    auto firstFrameAction = std::find_if(m_pending.begin(), m_pending.end(), [](const auto& q) { return !q.init; });
    for (auto& block : initActions)
        firstFrameAction = std::next(m_pending.insert(firstFrameAction, { &sprite, sprite.lifetime(), std::move(block), true }));
    for (auto& block : actions)
        m_pending.push_back({ &sprite, sprite.lifetime(), std::move(block) });
    reconcile(sprite, placements);
}

void MovieInstance::reconcile(SpriteObject& sprite, const PlacementMap& placements)
{
    auto& objects = sprite.displayList().objects();
    for (auto it = objects.begin(); it != objects.end();) {
        auto wanted = placements.find(it->first);
        const DisplayObject& object = *it->second;
        bool samePlacement = wanted != placements.end() && wanted->second.characterId == object.characterId
            && wanted->second.placedAtFrame == object.placedAtFrame;
        if (samePlacement || it->first >= scriptDepths) {
            ++it;
        } else {
            discard(std::move(it->second));
            it = objects.erase(it);
            markChanged();
        }
    }

    for (const auto& [depth, placement] : placements) {
        auto existing = objects.find(depth);
        if (existing != objects.end()) {
            if (applyPlacement(*existing->second, placement))
                markChanged();
            continue;
        }
        std::unique_ptr<DisplayObject> object = instantiate(sprite, placement);
        if (!object)
            continue;
        object->depth = depth;
        object->characterId = placement.characterId;
        object->placedAtFrame = placement.placedAtFrame;
        applyPlacement(*object, placement);
        DisplayObject* placed = objects.emplace(depth, std::move(object)).first->second.get();
        markChanged();
        if (placed->kind() == DisplayObject::Kind::Sprite) {
            auto* child = static_cast<SpriteObject*>(placed);
            child->clipEvents = placement.clipEvents;
            m_newSprites.emplace_back(child, child->lifetime());
            showFrame(*child, 0);
        } else if (placed->kind() == DisplayObject::Kind::Button) {
            buildButton(*static_cast<ButtonObject*>(placed));
        }
    }
}

std::unique_ptr<DisplayObject> MovieInstance::instantiate(SpriteObject& parent, const Placement& placement)
{
    // Unknown characters, and those that cannot stand on a timeline by
    // themselves (bitmaps, fonts), are not placed: the depth stays empty.
    const Movie& movie = movieOf(parent);
    auto found = movie.dictionary.find(placement.characterId);
    if (found == movie.dictionary.end() || m_creationBudget == 0 || *m_liveObjects >= maxLiveObjects)
        return nullptr;
    std::unique_ptr<DisplayObject> object = std::visit(
        [&](const auto& definition) -> std::unique_ptr<DisplayObject> {
            using Definition = std::remove_const_t<typename std::decay_t<decltype(definition)>::element_type>;
            if (!definition)
                return nullptr;
            if constexpr (std::is_same_v<Definition, ShapeDefinition>) {
                return std::make_unique<ShapeObject>(definition);
            } else if constexpr (std::is_same_v<Definition, MorphShapeDefinition>) {
                return std::make_unique<MorphShapeObject>(definition);
            } else if constexpr (std::is_same_v<Definition, TextDefinition>) {
                return std::make_unique<StaticTextObject>(definition);
            } else if constexpr (std::is_same_v<Definition, EditTextDefinition>) {
                auto field = std::make_unique<EditTextObject>(definition);
                field->library = sharedMovieOf(parent);
                return field;
            } else if constexpr (std::is_same_v<Definition, ButtonDefinition>) {
                auto button = std::make_unique<ButtonObject>(definition);
                button->m_parent = &parent;
                return button;
            } else if constexpr (std::is_same_v<Definition, SpriteDefinition>) {
                if (nestingOf(parent) + 1 >= maxNesting)
                    return nullptr;
                auto sprite = std::make_unique<SpriteObject>(definition);
                sprite->m_parent = &parent;
                sprite->m_bornOnTick = m_tick;
                return sprite;
            } else if constexpr (std::is_same_v<Definition, VideoDefinition>) {
                return std::make_unique<VideoObject>(definition);
            } else {
                return nullptr;
            }
        },
        found->second);
    if (object) {
        --m_creationBudget;
        object->liveCount = LiveCount(m_liveObjects);
    }
    return object;
}

SpriteObject* MovieInstance::cloneSprite(SpriteObject& source, const std::string& name, uint16_t depth)
{
    SpriteObject* parent = source.parent();
    if (!parent || depth < scriptDepths)
        return nullptr;
    Placement placement;
    static_cast<PlacedProperties&>(placement) = source;
    placement.name = name;
    placement.clipDepth = 0;
    placement.characterId = source.characterId;
    placement.placedAtFrame = parent->currentFrame();
    std::unique_ptr<DisplayObject> object = instantiate(*parent, placement);
    if (!object || object->kind() != DisplayObject::Kind::Sprite)
        return nullptr;
    object->characterId = placement.characterId;
    object->placedAtFrame = placement.placedAtFrame;
    object->visible = source.visible;
    applyPlacement(*object, placement);
    static_cast<SpriteObject&>(*object).clipEvents = source.clipEvents;
    return insertSprite(*parent, std::move(object), depth);
}

SpriteObject* MovieInstance::attachSprite(SpriteObject& parent, uint16_t characterId, const std::string& name,
    uint16_t depth)
{
    if (!characterOf<SpriteDefinition>(movieOf(parent), characterId))
        return nullptr;
    Placement placement;
    placement.name = name;
    placement.characterId = characterId;
    placement.placedAtFrame = parent.currentFrame();
    std::unique_ptr<DisplayObject> object = instantiate(parent, placement);
    if (!object)
        return nullptr;
    object->characterId = characterId;
    object->placedAtFrame = placement.placedAtFrame;
    object->name = name;
    return insertSprite(parent, std::move(object), depth);
}

SpriteObject* MovieInstance::createEmptySprite(SpriteObject& parent, const std::string& name, uint16_t depth)
{
    if (m_creationBudget == 0 || *m_liveObjects >= maxLiveObjects || nestingOf(parent) + 1 >= maxNesting)
        return nullptr;
    // One empty frame, as Flash Player gives such a clip.
    auto timeline = std::make_shared<Timeline>();
    timeline->frames.resize(1);
    auto sprite = std::make_unique<SpriteObject>(SpriteObject::FromTimeline {}, std::move(timeline));
    sprite->m_parent = &parent;
    sprite->m_bornOnTick = m_tick;
    sprite->name = name;
    sprite->placedAtFrame = parent.currentFrame();
    sprite->liveCount = LiveCount(m_liveObjects);
    --m_creationBudget;
    return insertSprite(parent, std::move(sprite), depth);
}

SpriteObject* MovieInstance::insertSprite(SpriteObject& parent, std::unique_ptr<DisplayObject> object, uint16_t depth)
{
    object->depth = depth;
    auto& objects = parent.displayList().objects();
    if (auto occupant = objects.find(depth); occupant != objects.end()) {
        discard(std::move(occupant->second));
        objects.erase(occupant);
    }
    auto* sprite = static_cast<SpriteObject*>(objects.emplace(depth, std::move(object)).first->second.get());
    markChanged();
    m_newSprites.emplace_back(sprite, sprite->lifetime());
    showFrame(*sprite, 0);
    return sprite;
}

bool MovieInstance::swapDepths(SpriteObject& sprite, uint16_t depth)
{
    SpriteObject* parent = sprite.parent();
    if (!parent)
        return false;
    auto& objects = parent->displayList().objects();
    auto from = objects.find(sprite.depth);
    if (from == objects.end() || from->second.get() != &sprite)
        return false;
    if (depth == sprite.depth)
        return true;
    std::unique_ptr<DisplayObject> moving = std::move(from->second);
    objects.erase(from);
    auto to = objects.find(depth);
    if (to != objects.end()) {
        std::unique_ptr<DisplayObject> other = std::move(to->second);
        objects.erase(to);
        other->depth = moving->depth;
        objects.emplace(other->depth, std::move(other));
    }
    moving->depth = depth;
    objects.emplace(depth, std::move(moving));
    markChanged();
    return true;
}

bool MovieInstance::removeSprite(SpriteObject& sprite)
{
    SpriteObject* parent = sprite.parent();
    if (!parent || sprite.depth < scriptDepths)
        return false;
    auto& objects = parent->displayList().objects();
    auto it = objects.find(sprite.depth);
    if (it == objects.end() || it->second.get() != &sprite)
        return false;
    discard(std::move(it->second));
    objects.erase(it);
    markChanged();
    return true;
}

namespace {

bool mayHaveUnloadHandler(const SpriteObject& sprite)
{
    if (sprite.scriptSlot())
        return true;
    if (sprite.clipEvents) {
        for (const ClipEventHandler& handler : *sprite.clipEvents) {
            if (handler.events & ClipEvent::Unload)
                return true;
        }
    }
    return false;
}

// The sprite and every sprite it holds, each before what it holds, in
// depth order.
template <typename Visit>
void forEachSprite(SpriteObject& sprite, Visit&& visit, int nesting = 0)
{
    visit(sprite);
    if (nesting >= MovieInstance::maxNesting)
        return;
    for (auto& [depth, child] : sprite.displayList().objects()) {
        if (child->kind() == DisplayObject::Kind::Sprite)
            forEachSprite(static_cast<SpriteObject&>(*child), visit, nesting + 1);
    }
}

} // namespace

void MovieInstance::discard(std::unique_ptr<DisplayObject> object)
{
    if (!object || object->kind() != DisplayObject::Kind::Sprite)
        return;
    // Only a clip that may have an unload handler, or holds one that may,
    // waits: one with unload clip actions, or one a script has touched.
    auto* sprite = static_cast<SpriteObject*>(object.get());
    bool waits = false;
    forEachSprite(*sprite, [&waits](SpriteObject& s) {
        s.m_removed = true;
        waits |= mayHaveUnloadHandler(s);
    });
    if (waits)
        m_removed.push_back(std::move(object));
}

std::vector<SpriteObject*> MovieInstance::removedSprites() const
{
    std::vector<SpriteObject*> sprites;
    for (const auto& object : m_removed)
        forEachSprite(static_cast<SpriteObject&>(*object), [&sprites](SpriteObject& s) { sprites.push_back(&s); });
    return sprites;
}

void MovieInstance::releaseRemovedSprites()
{
    m_removed.clear();
}

std::vector<SpriteObject*> MovieInstance::takeNewSprites()
{
    std::vector<SpriteObject*> sprites;
    for (auto& [sprite, lifetime] : m_newSprites) {
        if (lifetime.expired())
            continue;
        bool onStage = true;
        for (const SpriteObject* s = sprite; s && onStage; s = s->parent())
            onStage = !s->removed();
        if (onStage)
            sprites.push_back(sprite);
    }
    m_newSprites.clear();
    return sprites;
}

void MovieInstance::buildButton(ButtonObject& button)
{
    if (button.m_built)
        return;
    button.m_built = true;
    fillButtonList(button, button.m_hitArea, ButtonState::HitTest);
    fillButtonList(button, button.m_shown, button.m_state);
}

void MovieInstance::setButtonState(ButtonObject& button, ButtonState state)
{
    if (button.m_built && button.m_state == state)
        return;
    button.m_state = state;
    button.m_built = true;
    fillButtonList(button, button.m_shown, state);
    markChanged();
}

void MovieInstance::fillButtonList(ButtonObject& button, DisplayList& list, ButtonState state)
{
    auto& objects = list.objects();
    for (auto& [depth, object] : objects)
        discard(std::move(object));
    objects.clear();
    if (!button.definitionPtr() || !button.m_parent)
        return;
    for (const ButtonRecord& record : button.definition().records) {
        if (!record.shownIn(state) || objects.count(record.depth))
            continue;
        Placement placement;
        placement.characterId = record.characterId;
        placement.matrix = record.matrix;
        placement.colorTransform = record.colorTransform;
        placement.blendMode = record.blendMode;
        std::unique_ptr<DisplayObject> object = instantiate(*button.m_parent, placement);
        // A button inside a button would be a second target for the mouse.
        if (!object || object->kind() == DisplayObject::Kind::Button)
            continue;
        object->depth = record.depth;
        object->characterId = record.characterId;
        applyPlacement(*object, placement);
        DisplayObject* placed = objects.emplace(record.depth, std::move(object)).first->second.get();
        if (placed->kind() == DisplayObject::Kind::Sprite)
            showFrame(*static_cast<SpriteObject*>(placed), 0);
    }
}

std::optional<PendingActions> MovieInstance::takeNextActions()
{
    while (!m_pending.empty()) {
        if (++m_blocksTaken > maxActionBlocksPerDrain) {
            m_pending.clear();
            break;
        }
        QueuedActions next = std::move(m_pending.front());
        m_pending.pop_front();
        if (!next.lifetime.expired() && !next.target->removed())
            return PendingActions { next.target, std::move(next.actions), next.init };
    }
    m_blocksTaken = 0;
    return std::nullopt;
}

} // namespace swf
