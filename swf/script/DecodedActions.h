#pragma once

#include "swf/script/ActionRecord.h"
#include "swf/script/Value.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace swf {

// One action record read once, with what its payload says when that is
// worth keeping: loops run the same records many times.
struct DecodedAction {
    ActionRecord record;
    // Push: its values, when the whole payload reads cleanly.
    struct PushItem {
        enum class Kind : uint8_t { Literal, Constant, Register };
        Kind kind = Kind::Literal;
        uint16_t index = 0; // of the constant or the register
        Value value;
    };
    std::vector<PushItem> pushes;
    bool pushReady = false;
    bool pushesConstants = false; // any of them from the constant pool
    // Jump and If: the branch offset; StoreRegister: the register. Read
    // when the payload holds it.
    int32_t operand = 0;
    bool operandReady = false;
};

// Reads Push's values in order, as far as the payload allows.
enum class PushPayload { Complete, CutShort, UnknownType };
PushPayload decodePush(std::span<const uint8_t> payload, std::vector<DecodedAction::PushItem>& items);

// The records of one block of actions, read as the machine first reaches
// them (a jump may land anywhere, even inside a record). The block's bytes
// must outlive this.
class DecodedActions {
public:
    explicit DecodedActions(std::span<const uint8_t> code) : m_code(code) { }

    // The record at `offset`; null when it is malformed.
    const DecodedAction* at(size_t offset)
    {
        if (offset < m_slots.size() && m_slots[offset])
            return m_slots[offset];
        return read(offset);
    }

private:
    const DecodedAction* read(size_t offset);

    std::span<const uint8_t> m_code;
    std::vector<DecodedAction*> m_slots; // by offset; null: not read yet
    std::deque<DecodedAction> m_actions;
};

} // namespace swf
