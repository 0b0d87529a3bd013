#pragma once

#include "swf/format/ClipEventDefinition.h"
#include "swf/format/Movie.h"
#include "swf/movie/DisplayList.h"
#include "swf/movie/DisplayObject.h"
#include "swf/movie/Drawing.h"
#include "swf/movie/ScriptSlot.h"

#include <cstdint>
#include <memory>
#include <string>

namespace swf {

class MovieInstance;

// An instance of a sprite, or the main timeline itself: it plays its own
// frames and owns the display list they build. Its playhead is moved by
// MovieInstance, which is the only writer of the timeline state.
class SpriteObject final : public DisplayObject {
public:
    explicit SpriteObject(std::shared_ptr<const SpriteDefinition> definition)
        : DisplayObject(Kind::Sprite)
        , m_timeline(definition ? std::shared_ptr<const Timeline>(definition, &definition->timeline) : nullptr)
    {
    }
    // The main timeline, or any timeline kept alive by its owner. The tag
    // keeps SpriteObject(nullptr) unambiguous.
    struct FromTimeline { };
    SpriteObject(FromTimeline, std::shared_ptr<const Timeline> timeline)
        : DisplayObject(Kind::Sprite), m_timeline(std::move(timeline))
    {
    }

    const DisplayList& displayList() const { return m_displayList; }
    DisplayList& displayList() { return m_displayList; }

    uint32_t frameCount() const { return m_timeline ? static_cast<uint32_t>(m_timeline->frames.size()) : 0; }
    const Timeline* timeline() const { return m_timeline.get(); }
    // The same, kept alive by its holder (a stream sound reading ahead).
    std::shared_ptr<const Timeline> sharedTimeline() const { return m_timeline; }
    // 0-based; meaningful once the first frame has been shown.
    uint32_t currentFrame() const { return m_currentFrame; }
    bool hasShownFrame() const { return m_hasShownFrame; }
    bool isPlaying() const { return m_playing; }
    // The timeline this one is placed on; null for the main timeline.
    SpriteObject* parent() const { return m_parent; }

    ScriptSlot* scriptSlot() const { return m_scriptSlot.get(); }
    void setScriptSlot(std::unique_ptr<ScriptSlot> slot) { m_scriptSlot = std::move(slot); }

    // Expires when this instance is destroyed: queued work that refers to a
    // timeline checks it before touching the instance.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

    // What the drawing methods drew, beneath the children; null until a
    // script draws.
    const Drawing* drawing() const { return m_drawing.get(); }
    Drawing& drawingForWriting()
    {
        if (!m_drawing)
            m_drawing = std::make_unique<Drawing>();
        return *m_drawing;
    }
    // The clip actions its PlaceObject gave it; null when none.
    std::shared_ptr<const ClipEventHandlers> clipEvents;
    // Taken off its timeline and waiting for its unload handlers; it is
    // destroyed once they have run.
    bool removed() const { return m_removed; }

    // setMask: the clip whose area this one shows through, while that clip
    // lives; null for none.
    const SpriteObject* scriptMask() const { return m_scriptMaskLifetime.expired() ? nullptr : m_scriptMask; }
    void setScriptMask(SpriteObject* mask)
    {
        if (SpriteObject* old = m_scriptMaskLifetime.expired() ? nullptr : m_scriptMask)
            old->m_isScriptMask = false;
        m_scriptMask = mask;
        m_scriptMaskLifetime = mask ? mask->lifetime() : std::weak_ptr<const void>();
        if (mask)
            mask->m_isScriptMask = true;
    }
    // A clip that masks another is not drawn itself.
    bool isScriptMask() const { return m_isScriptMask; }

    // The movie loadMovie put here: its dictionary serves this timeline and
    // every one below it. Null where the parent's movie serves.
    std::shared_ptr<const Movie> loadedMovie;
    // The address that movie came from (on a level: its movie's), as _url
    // gives it for every timeline below.
    std::string url;
    // A level's number; only a timeline without a parent has one, and the
    // main timeline is level 0.
    int levelNumber = 0;
    // _lockroot: for the timelines below, _root names this one.
    bool lockRoot = false;

private:
    friend class MovieInstance;

    std::shared_ptr<const Timeline> m_timeline;
    DisplayList m_displayList;
    SpriteObject* m_parent = nullptr;
    uint32_t m_currentFrame = 0;
    bool m_hasShownFrame = false;
    bool m_playing = true;
    uint64_t m_bornOnTick = 0;
    bool m_removed = false;
    std::unique_ptr<ScriptSlot> m_scriptSlot;
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
    std::unique_ptr<Drawing> m_drawing;
    SpriteObject* m_scriptMask = nullptr;
    std::weak_ptr<const void> m_scriptMaskLifetime;
    bool m_isScriptMask = false;
};

} // namespace swf
