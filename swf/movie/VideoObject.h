#pragma once

#include "swf/format/VideoDefinition.h"
#include "swf/movie/CharacterObject.h"
#include "swf/movie/ScriptSlot.h"
#include "swf/video/VideoFeed.h"
#include "swf/video/VideoStreamDecoder.h"

#include <memory>
#include <optional>

namespace swf {

// A video stream placed on a timeline. It shows its stream's frame for the
// placement's ratio, or, once a script attached one, a NetStream's picture.
class VideoObject final : public CharacterObject<DisplayObject::Kind::Video, VideoDefinition> {
public:
    explicit VideoObject(std::shared_ptr<const VideoDefinition> stream)
        : CharacterObject(stream), m_frames(std::move(stream))
    {
    }

    // Video.attachVideo: the feed replaces the timeline's frames; null
    // detaches it and shows nothing (as attachVideo(null) does).
    void attach(std::shared_ptr<VideoFeed> feed)
    {
        m_feed = std::move(feed);
        m_attached = true;
        m_cleared = false;
    }
    // Video.clear: nothing shows until the next picture arrives.
    void clear()
    {
        m_cleared = true;
        m_clearedAt = m_attached ? (m_feed ? m_feed->pictureCount() : 0) : ratio.value_or(0);
    }

    // Video.smoothing; unset: the stream's VideoFlagsSmoothing.
    std::optional<bool> smoothingOverride;
    bool smoothing() const { return smoothingOverride.value_or(definition().smoothing); }

    // The picture to draw now, decoded on demand; null for none.
    const Image* picture() const
    {
        if (m_attached && !m_feed)
            return nullptr;
        const uint64_t now = m_attached ? m_feed->pictureCount() : ratio.value_or(0);
        if (m_cleared && now == m_clearedAt)
            return nullptr;
        m_cleared = false;
        return m_attached ? m_feed->currentPicture() : m_frames.pictureAt(ratio.value_or(0));
    }

    // What the script layer keeps for this instance (its Video object).
    ScriptSlot* scriptSlot() const { return m_scriptSlot.get(); }
    void setScriptSlot(std::unique_ptr<ScriptSlot> slot) { m_scriptSlot = std::move(slot); }
    // Expires with the instance, for references that must not outlive it.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    std::unique_ptr<ScriptSlot> m_scriptSlot;
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
    // Decoding is a cache of what the placement asks for: drawing a const
    // object may fill it.
    mutable VideoStreamDecoder m_frames;
    std::shared_ptr<VideoFeed> m_feed;
    bool m_attached = false;
    mutable bool m_cleared = false;
    uint64_t m_clearedAt = 0;
};

} // namespace swf
