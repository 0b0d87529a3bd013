#pragma once

#include "swf/format/ClipEventDefinition.h"
#include "swf/format/Records.h"
#include "swf/format/SoundDefinition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace swf {

// PlaceObject, PlaceObject2 and PlaceObject3 in one form. Absent fields are
// those the tag did not carry.
struct PlaceObject {
    int version = 1; // 1, 2 or 3
    uint16_t depth = 0;
    bool move = false; // PlaceFlagMove: modify (or replace) what is at depth
    std::optional<uint16_t> characterId;
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> colorTransform;
    std::optional<uint16_t> ratio;
    std::optional<std::string> name;
    std::optional<uint16_t> clipDepth;
    // PlaceObject3, kept for later use.
    std::optional<std::string> className;
    std::optional<uint8_t> blendMode;
    std::vector<uint8_t> filterList; // raw FILTERLIST bytes
    bool cacheAsBitmap = false;
    std::vector<uint8_t> clipActions; // raw CLIPACTIONS bytes
    // The same, read for the movie's version; null when there are none.
    std::shared_ptr<const ClipEventHandlers> clipEvents;
};

struct RemoveObject {
    uint16_t depth = 0;
    std::optional<uint16_t> characterId; // RemoveObject (version 1) only
};

// DoAction: the action records, parsed by the script layer.
struct DoAction {
    std::shared_ptr<const std::vector<uint8_t>> actions;
};

struct SetBackgroundColor {
    Rgba color;
};

// DoInitAction: actions run once, before the first frame actions of the
// frame that carries them, to set up a sprite's class.
struct InitAction {
    uint16_t spriteId = 0;
    std::shared_ptr<const std::vector<uint8_t>> actions;
};

// The tags that act when their frame is reached, in file order.
using ControlTag = std::variant<PlaceObject, RemoveObject, DoAction, SetBackgroundColor, InitAction, StartSound,
    SoundStreamBlock>;

} // namespace swf
