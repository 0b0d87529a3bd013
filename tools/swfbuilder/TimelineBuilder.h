#pragma once

#include "swf/format/Records.h"
#include "tools/swfbuilder/ActionBuilder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace swfbuilder {

// The optional fields of PlaceObject2 and PlaceObject3. Any PlaceObject3
// field (blend mode, filters, class name, bitmap caching) makes place() write
// a PlaceObject3.
struct Placement {
    std::optional<swf::Matrix> matrix; // translation in twips
    std::optional<swf::ColorTransform> colorTransform; // written with alpha
    std::optional<uint16_t> ratio;
    std::optional<std::string> name;
    std::optional<uint16_t> clipDepth;
    std::vector<uint8_t> clipActions; // raw CLIPACTIONS; non-empty sets PlaceFlagHasClipActions
    std::optional<uint8_t> blendMode;
    std::vector<uint8_t> filters; // raw FILTERLIST; non-empty sets PlaceFlagHasFilterList
    std::optional<std::string> className;
    std::optional<bool> cacheAsBitmap;

    // A placement translated to (x, y) pixels.
    static Placement at(double x, double y);
    bool needsPlaceObject3() const;
};

// The control tags of a timeline, shared by the movie and sprites: the
// derived builder is returned from every call so that calls chain.
template <typename Self>
class TimelineBuilder {
public:
    Self& place(uint16_t characterId, uint16_t depth, const Placement& placement = {});
    Self& move(uint16_t depth, const Placement& placement);
    Self& replace(uint16_t characterId, uint16_t depth, const Placement& placement = {});
    // PlaceObject3 whatever the fields; characterId may be absent for a move.
    Self& placeObject3(std::optional<uint16_t> characterId, uint16_t depth, bool move, const Placement& placement);
    Self& placeObject1(uint16_t characterId, uint16_t depth, const swf::Matrix& matrix = {},
        std::optional<swf::ColorTransform> colorTransform = std::nullopt);
    Self& remove(uint16_t depth); // RemoveObject2
    Self& removeObject1(uint16_t characterId, uint16_t depth);

    Self& showFrame(int count = 1);
    Self& label(const std::string& name, bool namedAnchor = false);
    Self& doAction(const ActionBuilder& actions);
    Self& doAction(const std::vector<uint8_t>& actionBytes);
    Self& rawTag(uint16_t code, const std::vector<uint8_t>& body, bool forceLongHeader = false);

    // Whether build() adds a ShowFrame after tags that no ShowFrame ended
    // (on by default); off to write a timeline that ends mid-frame.
    Self& autoShowFrame(bool on);
    Self& frameCount(uint16_t declared); // overrides the counted ShowFrames

    uint16_t shownFrames() const { return m_shownFrames; }

protected:
    // The tags with the closing ShowFrame (when due) and End.
    std::vector<uint8_t> finishedTags() const;
    uint16_t declaredFrameCount() const;
    std::vector<uint8_t> m_tags;

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& placeTag(bool forceVersion3, std::optional<uint16_t> characterId, uint16_t depth, bool move,
        const Placement& placement);

    uint16_t m_shownFrames = 0;
    bool m_pendingTags = false;
    bool m_autoShowFrame = true;
    std::optional<uint16_t> m_declaredFrames;
};

// The timeline of a DefineSprite; control tags only, as sprites allow.
class SpriteBuilder : public TimelineBuilder<SpriteBuilder> {
public:
    // The DefineSprite body (after the tag header) for the given id.
    std::vector<uint8_t> tagBody(uint16_t id) const;
};

} // namespace swfbuilder
