/*
 * Reads action records on demand and keeps each one by the byte offset it starts at. The Push
 * values and the branch or register operand are decoded once per record rather than on every run.
 * DecodedActions::at serves later visits from the slot table and calls read only for offsets not
 * cached yet.
 */
#include "swf/script/DecodedActions.h"

#include "swf/script/ActionCodes.h"

#include <algorithm>

namespace swf {

// Each item is a type byte followed by its data. Items read before a failure stay in `items`, so a
// cut-short payload leaves a partial list.
PushPayload decodePush(std::span<const uint8_t> bytes, std::vector<DecodedAction::PushItem>& items)
{
    using Item = DecodedAction::PushItem;
    constexpr auto cutShort = PushPayload::CutShort;
    PayloadReader payload(bytes);
    while (!payload.atEnd()) {
        auto type = payload.u8();
        if (!type)
            return cutShort;
        Item item;
        switch (*type) {
        case 0: {
            auto text = payload.string();
            if (!text)
                return cutShort;
            item.value = std::move(*text);
            break;
        }
        case 1: {
            auto number = payload.f32();
            if (!number)
                return cutShort;
            item.value = static_cast<double>(*number);
            break;
        }
        case 2:
            item.value = Value::null();
            break;
        // Type 3 leaves the default value, undefined.
        case 3:
            break;
        case 4: {
            auto index = payload.u8();
            if (!index)
                return cutShort;
            item.kind = Item::Kind::Register;
            item.index = *index;
            break;
        }
        case 5: {
            auto flag = payload.u8();
            if (!flag)
                return cutShort;
            item.value = *flag != 0;
            break;
        }
        case 6: {
            auto number = payload.swappedDouble();
            if (!number)
                return cutShort;
            item.value = *number;
            break;
        }
        case 7: {
            auto number = payload.u32();
            if (!number)
                return cutShort;
            // The 32-bit field is read as signed, so 0xFFFFFFFF pushes −1.
            item.value = static_cast<double>(static_cast<int32_t>(*number));
            break;
        }
        case 8: {
            auto index = payload.u8();
            if (!index)
                return cutShort;
            item.kind = Item::Kind::Constant;
            item.index = *index;
            break;
        }
        case 9: {
            auto index = payload.u16();
            if (!index)
                return cutShort;
            item.kind = Item::Kind::Constant;
            item.index = *index;
            break;
        }
        default:
            // Reading stops at the first unknown type byte. Later bytes are not looked at.
            return PushPayload::UnknownType;
        }
        items.push_back(std::move(item));
    }
    return PushPayload::Complete;
}


const DecodedAction* DecodedActions::read(size_t offset)
{
    if (offset >= m_code.size())
        return nullptr;
    // The slot table is sized to the whole block on first use, so any in-range offset, even one
    // inside a record, can index it.
    if (m_slots.empty())
        m_slots.resize(m_code.size());
    auto record = readActionRecord(m_code, offset);
    // Malformed records are not cached and are read again on each visit.
    if (!record)
        return nullptr;
    // A deque keeps earlier records in place as new ones are added, so the pointers in m_slots and
    // those already returned stay valid.
    DecodedAction& action = m_actions.emplace_back();
    action.record = *record;
    PayloadReader payload(record->payload);
    switch (static_cast<ActionCode>(record->code)) {
    case ActionCode::Push:
        // A partial payload leaves pushReady false, though `pushes` may hold the leading items.
        action.pushReady = decodePush(record->payload, action.pushes) == PushPayload::Complete;
        action.pushesConstants = std::any_of(action.pushes.begin(), action.pushes.end(),
            [](const DecodedAction::PushItem& item) { return item.kind == DecodedAction::PushItem::Kind::Constant; });
        break;
    case ActionCode::Jump:
    case ActionCode::If:
        // A payload too short for the operand leaves operandReady false and the operand 0.
        if (auto offset = payload.i16()) {
            action.operand = *offset;
            action.operandReady = true;
        }
        break;
    case ActionCode::StoreRegister:
        if (auto index = payload.u8()) {
            action.operand = *index;
            action.operandReady = true;
        }
        break;
    default:
        break;
    }
    m_slots[offset] = &action;
    return &action;
}

} // namespace swf
