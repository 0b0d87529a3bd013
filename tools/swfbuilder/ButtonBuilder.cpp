/*
 * Collects button state records and condition actions, then writes them as a DefineButton or
 * DefineButton2 body. It also builds the CLIPACTIONS block for placements and the DoInitAction
 * body. The setters only store data; tagBody reads all of it in one pass, so they may be called in
 * any order before it. version1 switches both the tag code and the body layout.
 */
#include "tools/swfbuilder/ButtonBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/TagWriter.h"

namespace swfbuilder {

ButtonBuilder& ButtonBuilder::record(uint8_t states, uint16_t characterId, uint16_t depth, const swf::Matrix& matrix,
    std::optional<swf::ColorTransform> colorTransform)
{
    m_records.push_back({ states, characterId, depth, matrix, colorTransform, {} });
    return *this;
}

ButtonBuilder& ButtonBuilder::rawRecord(uint8_t flags, uint16_t characterId, uint16_t depth,
    const std::vector<uint8_t>& tail)
{
    // A raw record still gets the default matrix and, in DefineButton2, the default colour
    // transform; its tail bytes follow those.
    m_records.push_back({ flags, characterId, depth, {}, std::nullopt, tail });
    return *this;
}

ButtonBuilder& ButtonBuilder::trackAsMenu(bool on)
{
    m_trackAsMenu = on;
    return *this;
}

ButtonBuilder& ButtonBuilder::action(uint16_t conditions, const ActionBuilder& actions, uint8_t keyCode)
{
    m_actions.push_back({ conditions, keyCode, actions.bytes() });
    return *this;
}

ButtonBuilder& ButtonBuilder::version1(bool on)
{
    m_version1 = on;
    return *this;
}

uint16_t ButtonBuilder::tagCode() const
{
    return m_version1 ? tag::DefineButton : tag::DefineButton2;
}

std::vector<uint8_t> ButtonBuilder::tagBody(uint16_t id) const
{
    ByteWriter records;
    for (const Record& r : m_records) {
        records.u8(r.flags);
        records.u16(r.characterId);
        records.u16(r.depth);
        records.matrix(r.matrix);
        if (!m_version1)
            records.colorTransform(r.colorTransform.value_or(swf::ColorTransform {}), true);
        records.bytes(r.tail);
    }
    records.u8(0); // CharacterEndFlag

    ByteWriter out;
    out.u16(id);
    if (m_version1) {
        out.bytes(records.data());
        // DefineButton keeps only the first action block; with none, a single 0 byte stands in as
        // an empty action list.
        if (!m_actions.empty())
            out.bytes(m_actions.front().bytes);
        else
            out.u8(0);
        return out.take();
    }
    out.u8(m_trackAsMenu ? 1 : 0);
    // ActionOffset counts from its own first byte to the first condition.
    out.u16(m_actions.empty() ? 0 : static_cast<uint16_t>(2 + records.size()));
    out.bytes(records.data());
    for (size_t i = 0; i < m_actions.size(); ++i) {
        const Action& a = m_actions[i];
        bool last = i + 1 == m_actions.size();
        // CondActionSize covers its own 2 bytes, the 2 condition bytes and the actions; the last
        // record writes 0 instead.
        out.u16(last ? 0 : static_cast<uint16_t>(4 + a.bytes.size()));
        out.u8(static_cast<uint8_t>(a.conditions & 0xFF));
        // The key code fills bits 7-1 and the 0x100 condition fills bit 0: key 13 with MenuDragOut
        // gives (13 << 1) | 1 = 27.
        out.u8(static_cast<uint8_t>((a.keyCode << 1) | ((a.conditions >> 8) & 1)));
        out.bytes(a.bytes);
    }
    return out.take();
}

std::vector<uint8_t> clipActions(const std::vector<ClipAction>& records, uint8_t version)
{
    const bool wide = version >= 6;
    auto flags = [wide](ByteWriter& out, uint32_t events) {
        out.u16(static_cast<uint16_t>(events & 0xFFFF));
        if (wide)
            out.u16(static_cast<uint16_t>(events >> 16));
    };
    ByteWriter out;
    // Reserved zero, then the union of every record's events as AllEventFlags.
    out.u16(0);
    uint32_t all = 0;
    for (const ClipAction& r : records)
        all |= r.events;
    flags(out, all);
    for (const ClipAction& r : records) {
        std::vector<uint8_t> bytes = r.actions.bytes();
        flags(out, r.events);
        // KeyPress adds the key code byte ahead of the actions, and that byte is counted in
        // ActionRecordSize.
        bool key = r.events & swf::ClipEvent::KeyPress;
        out.u32(static_cast<uint32_t>(bytes.size() + (key ? 1 : 0)));
        if (key)
            out.u8(r.keyCode);
        out.bytes(bytes);
    }
    // Zero event flags, at the same width as the other flags, end the record list.
    flags(out, 0);
    return out.take();
}

std::vector<uint8_t> initActionBody(uint16_t spriteId, const ActionBuilder& actions)
{
    ByteWriter out;
    out.u16(spriteId);
    out.bytes(actions.bytes());
    return out.take();
}

} // namespace swfbuilder
