#pragma once

#include "swf/format/Records.h"
#include "swf/movie/LiveCount.h"

#include <cstdint>
#include <optional>
#include <string>

namespace swf {

// The properties a PlaceObject tag gives an instance. A timeline's record of
// what should stand at a depth and the instance standing there share them.
struct PlacedProperties {
    Matrix matrix;
    ColorTransform colorTransform;
    std::optional<uint16_t> ratio;
    std::string name;
    uint16_t clipDepth = 0; // non-zero: a mask for the depths above it up to clipDepth
    std::optional<uint8_t> blendMode;
    friend bool operator==(const PlacedProperties&, const PlacedProperties&) = default;
};

// One instance on a display list. The renderer reads these; the timeline
// creates, moves and removes them.
class DisplayObject : public PlacedProperties {
public:
    enum class Kind { Shape, Sprite, MorphShape, StaticText, EditText, Button, Video, Bitmap };

    virtual ~DisplayObject() = default;
    Kind kind() const { return m_kind; }

    uint16_t depth = 0;
    uint16_t characterId = 0;
    bool visible = true;
    // The frame of the parent timeline whose PlaceObject created this
    // instance. With the depth and the character it identifies the placement,
    // so that going back to an earlier frame keeps instances that the
    // timeline would place the same way.
    uint32_t placedAtFrame = 0;
    // This instance's share of its movie's count of live instances.
    LiveCount liveCount;

protected:
    explicit DisplayObject(Kind kind) : m_kind(kind) { }
    DisplayObject(const DisplayObject&) = default;
    DisplayObject& operator=(const DisplayObject&) = default;

private:
    Kind m_kind;
};

} // namespace swf
