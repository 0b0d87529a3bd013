#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace swfbuilder {

// One value of an ActionPush record, by its Type byte.
struct PushValue {
    struct Null { };
    struct Undefined { };
    struct Register { uint8_t number; };
    struct Constant { uint16_t index; bool wide; }; // constant8 or constant16
    using Value = std::variant<std::string, float, double, int32_t, bool, Null, Undefined, Register, Constant>;
    Value value;

    static PushValue string(std::string text) { return { std::move(text) }; }
    static PushValue number(double value) { return { value }; }
    static PushValue float32(float value) { return { value }; }
    static PushValue integer(int32_t value) { return { value }; }
    static PushValue boolean(bool value) { return { value }; }
    static PushValue null() { return { Null {} }; }
    static PushValue undefined() { return { Undefined {} }; }
    static PushValue reg(uint8_t number) { return { Register { number } }; }
    // constant8 when the index fits a byte, constant16 otherwise or when wide.
    static PushValue constant(uint16_t index, bool wide = false) { return { Constant { index, wide || index > 0xFF } }; }
};

// Authors action records (the body of DoAction and of sprite or button
// actions). Actions with codes >= 0x80 carry a 16-bit length. Branches may
// name a label placed anywhere in the same builder; their offsets are
// resolved by bytes().
class ActionBuilder {
public:
    ActionBuilder& gotoFrame(uint16_t frame); // 0-based frame index
    ActionBuilder& getUrl(const std::string& url, const std::string& target);
    ActionBuilder& nextFrame() { return op(0x04); }
    ActionBuilder& previousFrame() { return op(0x05); }
    ActionBuilder& play() { return op(0x06); }
    ActionBuilder& stop() { return op(0x07); }
    ActionBuilder& toggleQuality() { return op(0x08); }
    ActionBuilder& stopSounds() { return op(0x09); }
    ActionBuilder& waitForFrame(uint16_t frame, uint8_t skipCount);
    ActionBuilder& setTarget(const std::string& name);
    ActionBuilder& goToLabel(const std::string& label);
    ActionBuilder& push(const std::vector<PushValue>& values); // one ActionPush with several values
    ActionBuilder& push(const std::string& text) { return push({ PushValue::string(text) }); }
    ActionBuilder& push(const char* text) { return push({ PushValue::string(text) }); }
    ActionBuilder& push(double value) { return push({ PushValue::number(value) }); }
    ActionBuilder& push(int value) { return push({ PushValue::integer(value) }); } // type 7, integer
    ActionBuilder& pushFloat(float value) { return push({ PushValue::float32(value) }); }
    ActionBuilder& pushInt(int32_t value) { return push({ PushValue::integer(value) }); }
    ActionBuilder& pushBool(bool value) { return push({ PushValue::boolean(value) }); }
    ActionBuilder& pushNull() { return push({ PushValue::null() }); }
    ActionBuilder& pushUndefined() { return push({ PushValue::undefined() }); }
    ActionBuilder& pushRegister(uint8_t number) { return push({ PushValue::reg(number) }); }
    ActionBuilder& pushConstant(uint16_t index, bool wide = false) { return push({ PushValue::constant(index, wide) }); }
    ActionBuilder& pop() { return op(0x17); }
    ActionBuilder& getVariable() { return op(0x1C); }
    ActionBuilder& setVariable() { return op(0x1D); }
    // ActionGetURL2's flag byte: SendVarsMethod in bits 0-1 (0 none, 1 GET,
    // 2 POST), LoadTargetFlag 0x40, LoadVariablesFlag 0x80.
    ActionBuilder& getUrl2(uint8_t flags);
    ActionBuilder& trace() { return op(0x26); }
    ActionBuilder& constantPool(const std::vector<std::string>& constants);

    // Branches: a raw BranchOffset (from the end of the branch action) or a
    // label resolved when the bytes are taken.
    ActionBuilder& jump(int16_t offset);
    ActionBuilder& jumpTo(const std::string& label);
    ActionBuilder& ifTrue(int16_t offset);
    ActionBuilder& ifTrueTo(const std::string& label);
    ActionBuilder& label(const std::string& name);

    // Any action by code; data only for codes >= 0x80.
    ActionBuilder& op(uint8_t code, const std::vector<uint8_t>& data = {});
    ActionBuilder& raw(const std::vector<uint8_t>& bytes); // appended as they are
    ActionBuilder& end() { return op(0x00); }

    // The records; ActionEndFlag is appended when the last action is not End
    // and appendEnd is true.
    std::vector<uint8_t> bytes(bool appendEnd = true) const;

private:
    struct Fixup {
        size_t offsetPosition; // where the SI16 goes
        std::string label;
    };
    ActionBuilder& branch(uint8_t code, int16_t offset);

    std::vector<uint8_t> m_bytes;
    std::vector<Fixup> m_fixups;
    std::map<std::string, size_t> m_labels;
    bool m_lastWasEnd = false;
};

} // namespace swfbuilder
