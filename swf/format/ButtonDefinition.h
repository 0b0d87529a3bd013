#pragma once

#include "swf/format/Records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

// The four states of a button, as BUTTONRECORD's state flags name them.
enum class ButtonState : uint8_t { Up = 0x01, Over = 0x02, Down = 0x04, HitTest = 0x08 };

// BUTTONRECORD: one character shown in the states whose flags are set.
struct ButtonRecord {
    uint8_t states = 0; // ButtonState bits
    uint16_t characterId = 0;
    uint16_t depth = 0;
    Matrix matrix;
    ColorTransform colorTransform; // DefineButton2, or DefineButtonCxform for DefineButton
    std::vector<uint8_t> filterList; // raw FILTERLIST, kept for later use
    std::optional<uint8_t> blendMode;

    bool shownIn(ButtonState state) const { return states & static_cast<uint8_t>(state); }
};

// BUTTONCONDACTION's transition flags, by their bit in the first two bytes
// of the record (CondIdleToOverUp is bit 0 of the first byte,
// CondOverDownToIdle bit 0 of the second).
namespace ButtonCondition {
constexpr uint16_t IdleToOverUp = 0x0001; // roll over
constexpr uint16_t OverUpToIdle = 0x0002; // roll out
constexpr uint16_t OverUpToOverDown = 0x0004; // press
constexpr uint16_t OverDownToOverUp = 0x0008; // release
constexpr uint16_t OverDownToOutDown = 0x0010; // drag out
constexpr uint16_t OutDownToOverDown = 0x0020; // drag over
constexpr uint16_t OutDownToIdle = 0x0040; // release outside
constexpr uint16_t IdleToOverDown = 0x0080; // drag over, menu buttons
constexpr uint16_t OverDownToIdle = 0x0100; // drag out, menu buttons
} // namespace ButtonCondition

// One block of button actions and what runs it: transitions of the mouse
// state, or a key press (CondKeyPress: 1-19 special keys, 32-126 ASCII).
struct ButtonAction {
    uint16_t conditions = 0;
    uint8_t keyCode = 0; // 0: none
    std::shared_ptr<const std::vector<uint8_t>> actions;
};

// DefineButton and DefineButton2.
struct ButtonDefinition {
    uint16_t id = 0;
    // TrackAsMenu: a press begun elsewhere may be released on this button.
    bool trackAsMenu = false;
    std::vector<ButtonRecord> records; // in file order; depth orders drawing
    std::vector<ButtonAction> actions;

    bool hasHitArea() const
    {
        for (const auto& record : records) {
            if (record.shownIn(ButtonState::HitTest))
                return true;
        }
        return false;
    }
};

} // namespace swf
