#pragma once

#include "swf/format/ClipEventDefinition.h"
#include "swf/format/Records.h"
#include "tools/swfbuilder/ActionBuilder.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace swfbuilder {

// BUTTONRECORD state flags.
namespace buttonState {
constexpr uint8_t Up = 0x01;
constexpr uint8_t Over = 0x02;
constexpr uint8_t Down = 0x04;
constexpr uint8_t Hit = 0x08;
} // namespace buttonState

// BUTTONCONDACTION flags as the reader keeps them: the first byte's bits
// from CondIdleToOverUp (0x01) up, CondOverDownToIdle as 0x100.
namespace buttonCondition {
constexpr uint16_t RollOver = 0x0001;
constexpr uint16_t RollOut = 0x0002;
constexpr uint16_t Press = 0x0004;
constexpr uint16_t Release = 0x0008;
constexpr uint16_t DragOut = 0x0010;
constexpr uint16_t DragOver = 0x0020;
constexpr uint16_t ReleaseOutside = 0x0040;
constexpr uint16_t MenuDragOver = 0x0080;
constexpr uint16_t MenuDragOut = 0x0100;
} // namespace buttonCondition

// Authors DefineButton2 (or DefineButton with version1()): the state records
// and the condition actions.
class ButtonBuilder {
public:
    ButtonBuilder& record(uint8_t states, uint16_t characterId, uint16_t depth, const swf::Matrix& matrix = {},
        std::optional<swf::ColorTransform> colorTransform = std::nullopt);
    // Any record flag byte (blend mode and filter flags included) and the
    // raw bytes that follow the colour transform.
    ButtonBuilder& rawRecord(uint8_t flags, uint16_t characterId, uint16_t depth, const std::vector<uint8_t>& tail);
    ButtonBuilder& trackAsMenu(bool on = true);
    // keyCode: CondKeyPress (1-19 special keys, 32-126 ASCII), 0 for none.
    ButtonBuilder& action(uint16_t conditions, const ActionBuilder& actions, uint8_t keyCode = 0);
    // DefineButton: no colour transforms; the actions are the first
    // action() block's, run on release.
    ButtonBuilder& version1(bool on = true);

    uint16_t tagCode() const;
    std::vector<uint8_t> tagBody(uint16_t id) const;

private:
    struct Record {
        uint8_t flags;
        uint16_t characterId, depth;
        swf::Matrix matrix;
        std::optional<swf::ColorTransform> colorTransform;
        std::vector<uint8_t> tail;
    };
    struct Action {
        uint16_t conditions;
        uint8_t keyCode;
        std::vector<uint8_t> bytes;
    };
    std::vector<Record> m_records;
    std::vector<Action> m_actions;
    bool m_trackAsMenu = false;
    bool m_version1 = false;
};

// One CLIPACTIONRECORD.
struct ClipAction {
    uint32_t events = 0;
    ActionBuilder actions;
    uint8_t keyCode = 0; // with ClipEvent::KeyPress
};

// CLIPACTIONS for Placement::clipActions: 16-bit flags before SWF 6.
std::vector<uint8_t> clipActions(const std::vector<ClipAction>& records, uint8_t version = 8);

// DoInitAction's body.
std::vector<uint8_t> initActionBody(uint16_t spriteId, const ActionBuilder& actions);

} // namespace swfbuilder
