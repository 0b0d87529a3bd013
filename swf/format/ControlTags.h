#pragma once

#include "swf/format/PlaceObject.h"
#include "swf/format/Records.h"
#include "swf/format/SoundDefinition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace swf {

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

// StartSound and StartSound2. Its SOUNDINFO would make every control tag as
// large as it is, and it is among the rarest, so it is kept apart.
struct StartSoundTag {
    std::shared_ptr<const StartSound> sound;
};

// The tags that act when their frame is reached, in file order.
using ControlTag = std::variant<PlaceObject, RemoveObject, DoAction, SetBackgroundColor, InitAction, StartSoundTag,
    SoundStreamBlock>;

} // namespace swf
