// LoadVars: URL-encoded variables read from local files.
#include "swf/script/ActionInterpreter.h"
#include "swf/script/Builtins.h"
#include "swf/script/DataLoading.h"
#include "swf/script/UrlVariables.h"

namespace swf {

namespace {

Value loadVarsInit(ActionInterpreter&, const Value&, std::span<const Value>)
{
    // The constructor body does nothing and returns undefined.
    return {};
}

Value decode(ActionInterpreter& vm, const Value& self, std::span<const Value> args)
{
    if (!self.isObject() || args.empty())
        return {};
    // Each name=value pair becomes a member of the object, replacing any member of the same name.
    for (auto& [name, value] : parseUrlVariables(vm.toString(args[0])))
        vm.setMember(self, name, Value(std::move(value)));
    return {};
}

Value toString(ActionInterpreter& vm, const Value& self, std::span<const Value>)
{
    Object* object = vm.objectOf(self);
    if (!object)
        return {};
    std::string text;
    // The object's own members are joined as name=value with '&', both sides URL-encoded. An
    // object without members gives empty text.
    for (const std::string& name : object->ownNames()) {
        if (!text.empty())
            text += '&';
        text += urlEncode(name) + '=' + urlEncode(vm.toString(vm.getMember(self, name)));
    }
    return text;
}

// The default onData: the variables arrive, then onLoad tells whether they
// did.
Value onData(ActionInterpreter& vm, const Value& self, std::span<const Value> args)
{
    const Value& text = argument(args, 0);
    // Undefined text means the load failed.
    bool success = !text.isUndefined();
    if (success) {
        // decode is looked up on the object, so a script's own decode replaces the built-in one.
        Value decoder = vm.getMember(self, "decode");
        vm.call(decoder, self, args.subspan(0, 1));
        vm.setMember(self, "loaded", true);
    }
    Value result(success);
    // onLoad is called whether or not the load succeeded, with true or false as its argument.
    // "loaded" is only set on success.
    vm.call(vm.getMember(self, "onLoad"), self, std::span<const Value>(&result, 1));
    return {};
}

} // namespace

void installLoadVars(ActionInterpreter& vm, Builtins& builtins, Object* global)
{
    Object* prototype = vm.makeObject(builtins.objectPrototype);
    makeConstructor(vm, global, "LoadVars", loadVarsInit, nullptr, prototype);
    const std::pair<const char*, NativeFunction> methods[] = { { "decode", decode }, { "toString", toString }, { "onData", onData } };
    for (const auto& [name, function] : methods)
        vm.defineMethod(prototype, name, function);
    // The load and send members are shared, with this content type and the sent data given as
    // variables.
    installDataLoadMembers(vm, prototype, "application/x-www-form-urlencoded", SentData::Variables);
}

} // namespace swf
