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
    ActionBuilder& push(PushValue value) { return push(std::vector<PushValue> { std::move(value) }); }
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

    // SWF 4 operators and timeline actions.
    ActionBuilder& add() { return op(0x0A); }
    ActionBuilder& subtract() { return op(0x0B); }
    ActionBuilder& multiply() { return op(0x0C); }
    ActionBuilder& divide() { return op(0x0D); }
    ActionBuilder& equals() { return op(0x0E); }
    ActionBuilder& less() { return op(0x0F); }
    ActionBuilder& logicalAnd() { return op(0x10); }
    ActionBuilder& logicalOr() { return op(0x11); }
    ActionBuilder& logicalNot() { return op(0x12); }
    ActionBuilder& stringEquals() { return op(0x13); }
    ActionBuilder& stringLength() { return op(0x14); }
    ActionBuilder& stringExtract() { return op(0x15); }
    ActionBuilder& toInteger() { return op(0x18); }
    ActionBuilder& setTarget2() { return op(0x20); }
    ActionBuilder& stringAdd() { return op(0x21); }
    ActionBuilder& getProperty() { return op(0x22); }
    ActionBuilder& setProperty() { return op(0x23); }
    ActionBuilder& cloneSprite() { return op(0x24); }
    ActionBuilder& removeSprite() { return op(0x25); }
    ActionBuilder& startDrag() { return op(0x27); }
    ActionBuilder& endDrag() { return op(0x28); }
    ActionBuilder& stringLess() { return op(0x29); }
    ActionBuilder& randomNumber() { return op(0x30); }
    ActionBuilder& mbStringLength() { return op(0x31); }
    ActionBuilder& charToAscii() { return op(0x32); }
    ActionBuilder& asciiToChar() { return op(0x33); }
    ActionBuilder& getTime() { return op(0x34); }
    ActionBuilder& mbStringExtract() { return op(0x35); }
    ActionBuilder& mbCharToAscii() { return op(0x36); }
    ActionBuilder& mbAsciiToChar() { return op(0x37); }
    ActionBuilder& waitForFrame2(uint8_t skipCount) { return op(0x8D, { skipCount }); }
    ActionBuilder& call() { return op(0x9E); }
    // GotoFrame2: PlayFlag, and SceneBias when given.
    ActionBuilder& gotoFrame2(bool play, uint16_t sceneBias = 0);

    // SWF 5 to 7 operators, objects and calls.
    ActionBuilder& deleteMember() { return op(0x3A); }
    ActionBuilder& deleteVariable() { return op(0x3B); }
    ActionBuilder& defineLocal() { return op(0x3C); }
    ActionBuilder& callFunction() { return op(0x3D); }
    ActionBuilder& returnValue() { return op(0x3E); }
    ActionBuilder& modulo() { return op(0x3F); }
    ActionBuilder& newObject() { return op(0x40); }
    ActionBuilder& declareLocal() { return op(0x41); }
    ActionBuilder& initArray() { return op(0x42); }
    ActionBuilder& initObject() { return op(0x43); }
    ActionBuilder& typeOf() { return op(0x44); }
    ActionBuilder& targetPath() { return op(0x45); }
    ActionBuilder& enumerate() { return op(0x46); }
    ActionBuilder& add2() { return op(0x47); }
    ActionBuilder& less2() { return op(0x48); }
    ActionBuilder& equals2() { return op(0x49); }
    ActionBuilder& toNumber() { return op(0x4A); }
    ActionBuilder& toString() { return op(0x4B); }
    ActionBuilder& pushDuplicate() { return op(0x4C); }
    ActionBuilder& stackSwap() { return op(0x4D); }
    ActionBuilder& getMember() { return op(0x4E); }
    ActionBuilder& setMember() { return op(0x4F); }
    ActionBuilder& increment() { return op(0x50); }
    ActionBuilder& decrement() { return op(0x51); }
    ActionBuilder& callMethod() { return op(0x52); }
    ActionBuilder& newMethod() { return op(0x53); }
    ActionBuilder& instanceOf() { return op(0x54); }
    ActionBuilder& enumerate2() { return op(0x55); }
    ActionBuilder& bitAnd() { return op(0x60); }
    ActionBuilder& bitOr() { return op(0x61); }
    ActionBuilder& bitXor() { return op(0x62); }
    ActionBuilder& bitLShift() { return op(0x63); }
    ActionBuilder& bitRShift() { return op(0x64); }
    ActionBuilder& bitURShift() { return op(0x65); }
    ActionBuilder& strictEquals() { return op(0x66); }
    ActionBuilder& greater() { return op(0x67); }
    ActionBuilder& stringGreater() { return op(0x68); }
    ActionBuilder& extends() { return op(0x69); }
    ActionBuilder& throwValue() { return op(0x2A); }
    ActionBuilder& castOp() { return op(0x2B); }
    ActionBuilder& implementsOp() { return op(0x2C); }
    ActionBuilder& storeRegister(uint8_t number) { return op(0x87, { number }); }

    // The usual sequences for name(args...) and object.method(args...),
    // `object` being a variable; the result is left on the stack.
    ActionBuilder& callFunction(const std::string& name, const std::vector<PushValue>& args);
    ActionBuilder& callMethod(const std::string& object, const std::string& method, const std::vector<PushValue>& args);

    // Blocks with a body: the body's own labels stay inside it.
    ActionBuilder& defineFunction(const std::string& name, const std::vector<std::string>& parameters,
        const ActionBuilder& body);
    struct Parameter {
        uint8_t reg = 0; // 0: a local variable
        std::string name;
    };
    // DefineFunction2's flags as the two bytes store them little-endian
    // (PreloadThisFlag 0x0001 .. PreloadGlobalFlag 0x0100).
    ActionBuilder& defineFunction2(const std::string& name, uint8_t registerCount, uint16_t flags,
        const std::vector<Parameter>& parameters, const ActionBuilder& body);
    ActionBuilder& with(const ActionBuilder& body);
    // try { body } catch (name or register) { catchBody } finally { finallyBody }
    // as compilers lay it out: the try body ends with a jump over the catch
    // block to the finally block. Empty optional blocks are left out.
    struct TryBlock {
        const ActionBuilder* body = nullptr;
        const ActionBuilder* catchBody = nullptr;
        const ActionBuilder* finallyBody = nullptr;
        std::string catchName = "e";
        int catchRegister = -1; // >= 0: the exception goes to this register
    };
    ActionBuilder& tryBlock(const TryBlock& block);
    // Any Try record, sizes as given, for malformed layouts.
    ActionBuilder& tryRecord(uint8_t flags, uint16_t trySize, uint16_t catchSize, uint16_t finallySize,
        const std::string& catchName);
    ActionBuilder& with(uint16_t size);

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

    // variable = new Constructor(args...), the constructor being a variable.
    ActionBuilder& assignNew(const std::string& variable, const std::string& constructor,
        const std::vector<PushValue>& args);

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
