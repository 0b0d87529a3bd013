// Mouse: hiding the pointer over the movie, and the mouse's listeners.
#include "swf/script/ActionInterpreter.h"
#include "swf/script/Builtins.h"

namespace swf {

namespace {

// Both return 1 when the pointer was visible before the call, 0 when not.
Value setHidden(ActionInterpreter& vm, bool hidden)
{
    bool wasVisible = !vm.input().mouseHidden;
    vm.input().mouseHidden = hidden;
    return wasVisible ? 1 : 0;
}

Value hide(ActionInterpreter& vm, const Value&, std::span<const Value>)
{
    return setHidden(vm, true);
}

Value show(ActionInterpreter& vm, const Value&, std::span<const Value>)
{
    return setHidden(vm, false);
}

} // namespace

void installMouse(ActionInterpreter& vm, Builtins&, Object* global)
{
    Object* mouse = vm.makeObject();
    global->put("Mouse", Value(mouse), vm.nameRule(), PropertyFlag::DontEnum);
    vm.defineMethod(mouse, "hide", hide);
    vm.defineMethod(mouse, "show", show);
    makeBroadcaster(vm, mouse);
}

} // namespace swf
