// ActionBuilder: actions that carry a body (functions, with, try) and the
// call sequences.
#include "tools/swfbuilder/ActionBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"

namespace swfbuilder {

// Bit 0 is PlayFlag. Bit 1 and the SceneBias field after it are written only for a nonzero bias:
// play with bias 0 gives 9F 01 00 01.
ActionBuilder& ActionBuilder::gotoFrame2(bool play, uint16_t sceneBias)
{
    ByteWriter data;
    data.u8(static_cast<uint8_t>((play ? 0x01 : 0) | (sceneBias ? 0x02 : 0)));
    if (sceneBias)
        data.u16(sceneBias);
    return op(0x9F, data.data());
}

// The arguments are pushed last first, then their count, then the name, all in one ActionPush. For
// f(a, b) the stack from bottom to top is b, a, 2, "f".
ActionBuilder& ActionBuilder::callFunction(const std::string& name, const std::vector<PushValue>& args)
{
    std::vector<PushValue> values(args.rbegin(), args.rend());
    values.push_back(PushValue::integer(static_cast<int32_t>(args.size())));
    values.push_back(PushValue::string(name));
    return push(values).callFunction();
}

// GetVariable replaces the object's name with its value. The method name then goes on top in a
// second ActionPush, just before CallMethod.
ActionBuilder& ActionBuilder::callMethod(const std::string& object, const std::string& method,
    const std::vector<PushValue>& args)
{
    std::vector<PushValue> values(args.rbegin(), args.rend());
    values.push_back(PushValue::integer(static_cast<int32_t>(args.size())));
    values.push_back(PushValue::string(object));
    push(values).getVariable();
    return push(method).callMethod();
}

// The body is taken without End and with its own labels resolved. Its size is written as CodeSize,
// and its bytes are appended directly after the record because CodeSize counts the bytes that
// follow.
ActionBuilder& ActionBuilder::defineFunction(const std::string& name, const std::vector<std::string>& parameters,
    const ActionBuilder& body)
{
    std::vector<uint8_t> code = body.bytes(false);
    ByteWriter data;
    data.string(name);
    data.u16(static_cast<uint16_t>(parameters.size()));
    for (const std::string& parameter : parameters)
        data.string(parameter);
    data.u16(static_cast<uint16_t>(code.size()));
    op(0x9B, data.data());
    return raw(code);
}

// Each parameter is written as its register byte followed by its name. As in defineFunction, the
// body follows the record, sized by the last u16.
ActionBuilder& ActionBuilder::defineFunction2(const std::string& name, uint8_t registerCount, uint16_t flags,
    const std::vector<Parameter>& parameters, const ActionBuilder& body)
{
    std::vector<uint8_t> code = body.bytes(false);
    ByteWriter data;
    data.string(name);
    data.u16(static_cast<uint16_t>(parameters.size()));
    data.u8(registerCount);
    data.u16(flags);
    for (const Parameter& parameter : parameters) {
        data.u8(parameter.reg);
        data.string(parameter.name);
    }
    data.u16(static_cast<uint16_t>(code.size()));
    op(0x8E, data.data());
    return raw(code);
}

ActionBuilder& ActionBuilder::with(uint16_t size)
{
    ByteWriter data;
    data.u16(size);
    return op(0x94, data.data());
}

// The With record gives the body's size, and the body follows directly.
ActionBuilder& ActionBuilder::with(const ActionBuilder& body)
{
    std::vector<uint8_t> code = body.bytes(false);
    with(static_cast<uint16_t>(code.size()));
    return raw(code);
}

// The sizes are written exactly as passed and are not checked against the bytes that follow.
ActionBuilder& ActionBuilder::tryRecord(uint8_t flags, uint16_t trySize, uint16_t catchSize, uint16_t finallySize,
    const std::string& catchName)
{
    ByteWriter data;
    data.u8(flags);
    data.u16(trySize);
    data.u16(catchSize);
    data.u16(finallySize);
    data.string(catchName);
    return op(0x8F, data.data());
}

// All three bodies are encoded first, because their sizes go into the record. The catch size also
// sets the offset of the jump added to the try body.
ActionBuilder& ActionBuilder::tryBlock(const TryBlock& block)
{
    std::vector<uint8_t> catchCode = block.catchBody ? block.catchBody->bytes(false) : std::vector<uint8_t> {};
    std::vector<uint8_t> finallyCode = block.finallyBody ? block.finallyBody->bytes(false) : std::vector<uint8_t> {};
    std::vector<uint8_t> tryCode = block.body ? block.body->bytes(false) : std::vector<uint8_t> {};
    if (block.catchBody) {
        // Jump (5 bytes) over the catch block.
        auto offset = static_cast<uint16_t>(catchCode.size());
        // The bytes are 99 02 00 and then the offset, low byte first. From the end of the jump,
        // that offset lands at the first byte of the finally block.
        tryCode.insert(tryCode.end(), { 0x99, 0x02, 0x00, static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8) });
    }
    ByteWriter data;
    bool inRegister = block.catchRegister >= 0;
    // Flag bits: 0x01 catch block, 0x02 finally block, 0x04 catch in a register. With no catch
    // body, the catch name (by default "e") is still written.
    data.u8(static_cast<uint8_t>((block.catchBody ? 0x01 : 0) | (block.finallyBody ? 0x02 : 0) | (inRegister ? 0x04 : 0)));
    data.u16(static_cast<uint16_t>(tryCode.size()));
    data.u16(static_cast<uint16_t>(catchCode.size()));
    data.u16(static_cast<uint16_t>(finallyCode.size()));
    if (inRegister)
        data.u8(static_cast<uint8_t>(block.catchRegister));
    else
        data.string(block.catchName);
    op(0x8F, data.data());
    raw(tryCode);
    raw(catchCode);
    return raw(finallyCode);
}

// The variable name goes in first so it lies below the arguments, count and constructor. NewObject
// leaves the new object above the name, and SetVariable then stores it.
ActionBuilder& ActionBuilder::assignNew(const std::string& variable, const std::string& constructor,
    const std::vector<PushValue>& args)
{
    std::vector<PushValue> values { PushValue::string(variable) };
    values.insert(values.end(), args.rbegin(), args.rend());
    values.push_back(PushValue::integer(static_cast<int32_t>(args.size())));
    values.push_back(PushValue::string(constructor));
    return push(values).newObject().setVariable();
}

} // namespace swfbuilder
