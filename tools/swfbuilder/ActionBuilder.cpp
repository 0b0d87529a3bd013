/*
 * ActionBuilder appends encoded action records to m_bytes. Each encoding method builds its payload
 * with ByteWriter and hands it to op, which writes the action code and, for codes of 0x80 and up,
 * a two-byte length before the payload. Label branches write a zero offset and record a fixup, and
 * label records the current byte position. bytes() patches a copy of the stream, so a label may
 * come before or after its branch and the builder itself stays unchanged. m_lastWasEnd follows
 * whether the last record was End, so bytes() adds no second one.
 */
#include "tools/swfbuilder/ActionBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"

#include <bit>
#include <cassert>

namespace swfbuilder {

// The length is written low byte first. Data passed with a code below 0x80 is ignored, since such
// actions have no length or payload.
ActionBuilder& ActionBuilder::op(uint8_t code, const std::vector<uint8_t>& data)
{
    m_bytes.push_back(code);
    if (code >= 0x80) {
        m_bytes.push_back(static_cast<uint8_t>(data.size()));
        m_bytes.push_back(static_cast<uint8_t>(data.size() >> 8));
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    }
    m_lastWasEnd = code == 0x00;
    return *this;
}

// This clears m_lastWasEnd even when the appended bytes end in 0x00, so bytes(true) still appends
// its own End after raw data.
ActionBuilder& ActionBuilder::raw(const std::vector<uint8_t>& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    m_lastWasEnd = false;
    return *this;
}

ActionBuilder& ActionBuilder::gotoFrame(uint16_t frame)
{
    ByteWriter data;
    data.u16(frame);
    return op(0x81, data.data());
}

ActionBuilder& ActionBuilder::getUrl(const std::string& url, const std::string& target)
{
    ByteWriter data;
    data.string(url);
    data.string(target);
    return op(0x83, data.data());
}

ActionBuilder& ActionBuilder::waitForFrame(uint16_t frame, uint8_t skipCount)
{
    ByteWriter data;
    data.u16(frame);
    data.u8(skipCount);
    return op(0x8A, data.data());
}

ActionBuilder& ActionBuilder::setTarget(const std::string& name)
{
    ByteWriter data;
    data.string(name);
    return op(0x8B, data.data());
}

ActionBuilder& ActionBuilder::goToLabel(const std::string& label)
{
    ByteWriter data;
    data.string(label);
    return op(0x8C, data.data());
}

// Every value becomes a type byte followed by its payload, all inside one ActionPush record: 0
// string, 1 float, 2 null, 3 undefined, 4 register, 5 boolean, 6 double, 7 integer, 8 or 9
// constant.
ActionBuilder& ActionBuilder::push(const std::vector<PushValue>& values)
{
    ByteWriter data;
    for (const PushValue& pushed : values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    data.u8(0);
                    data.string(v);
                } else if constexpr (std::is_same_v<T, float>) {
                    data.u8(1);
                    data.float32(v);
                } else if constexpr (std::is_same_v<T, PushValue::Null>) {
                    data.u8(2);
                } else if constexpr (std::is_same_v<T, PushValue::Undefined>) {
                    data.u8(3);
                } else if constexpr (std::is_same_v<T, PushValue::Register>) {
                    data.u8(4);
                    data.u8(v.number);
                } else if constexpr (std::is_same_v<T, bool>) {
                    data.u8(5);
                    data.u8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, double>) {
                    // Push doubles are stored as two little-endian 32-bit
                    // words, the high word first.
                    uint64_t bits = std::bit_cast<uint64_t>(v);
                    data.u8(6);
                    data.u32(static_cast<uint32_t>(bits >> 32));
                    data.u32(static_cast<uint32_t>(bits));
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    // The int32 is written through its unsigned bit pattern, so -1 is stored as FF
                    // FF FF FF.
                    data.u8(7);
                    data.u32(static_cast<uint32_t>(v));
                } else if constexpr (std::is_same_v<T, PushValue::Constant>) {
                    // A wide constant takes type 9 and a two-byte index. Otherwise it takes type
                    // 8, and the index is cut to its low byte.
                    if (v.wide) {
                        data.u8(9);
                        data.u16(v.index);
                    } else {
                        data.u8(8);
                        data.u8(static_cast<uint8_t>(v.index));
                    }
                }
            },
            pushed.value);
    }
    return op(0x96, data.data());
}

ActionBuilder& ActionBuilder::getUrl2(uint8_t flags)
{
    return op(0x9A, { flags });
}

ActionBuilder& ActionBuilder::constantPool(const std::vector<std::string>& constants)
{
    ByteWriter data;
    data.u16(static_cast<uint16_t>(constants.size()));
    for (const std::string& constant : constants)
        data.string(constant);
    return op(0x88, data.data());
}

// The offset is stored as a little-endian SI16: -5 becomes FB FF.
ActionBuilder& ActionBuilder::branch(uint8_t code, int16_t offset)
{
    return op(code, { static_cast<uint8_t>(offset), static_cast<uint8_t>(static_cast<uint16_t>(offset) >> 8) });
}

ActionBuilder& ActionBuilder::jump(int16_t offset)
{
    return branch(0x99, offset);
}

ActionBuilder& ActionBuilder::ifTrue(int16_t offset)
{
    return branch(0x9D, offset);
}

// Writes a zero placeholder offset. The two bytes just written end the stream, so they sit at size
// - 2, which is where the fixup will patch.
ActionBuilder& ActionBuilder::jumpTo(const std::string& label)
{
    jump(0);
    m_fixups.push_back({ m_bytes.size() - 2, label });
    return *this;
}

ActionBuilder& ActionBuilder::ifTrueTo(const std::string& label)
{
    ifTrue(0);
    m_fixups.push_back({ m_bytes.size() - 2, label });
    return *this;
}

// The position stored is that of the next action appended. Naming a label twice keeps the later
// position.
ActionBuilder& ActionBuilder::label(const std::string& name)
{
    m_labels[name] = m_bytes.size();
    return *this;
}

// Worked example: jumpTo at the start fills bytes 0 to 4 with its offset at 3, and a label placed
// right after it is at 5. The offset is then 5 - (3 + 2) = 0. A label at 0 with a jumpTo at 10
// gives an offset position of 13 and an offset of 0 - 15 = -15.
std::vector<uint8_t> ActionBuilder::bytes(bool appendEnd) const
{
    std::vector<uint8_t> result = m_bytes;
    for (const Fixup& fixup : m_fixups) {
        auto target = m_labels.find(fixup.label);
        // A branch to an unknown label is an authoring mistake in a test.
        assert(target != m_labels.end());
        // Where asserts are compiled out, an unknown label leaves the placeholder 0, so the branch
        // goes to the action after it.
        if (target == m_labels.end())
            continue;
        // BranchOffset counts from the end of the branch action, which is
        // the end of its two offset bytes.
        auto offset = static_cast<int16_t>(static_cast<int64_t>(target->second)
            - static_cast<int64_t>(fixup.offsetPosition + 2));
        result[fixup.offsetPosition] = static_cast<uint8_t>(offset);
        result[fixup.offsetPosition + 1] = static_cast<uint8_t>(static_cast<uint16_t>(offset) >> 8);
    }
    // Nested bodies call this with false, so the containing record's size counts only their
    // actions and no End byte.
    if (appendEnd && !m_lastWasEnd)
        result.push_back(0x00);
    return result;
}

} // namespace swfbuilder
