/*
 * Runs the action blocks of a button whose conditions match, given either a transition bit mask or
 * a key code, through one shared loop. Each matching block runs on the timeline the button stands
 * on, in the button's own order.
 */
#include "swf/script/ButtonEvents.h"

#include "swf/script/ActionInterpreter.h"

namespace swf {

namespace {

template <typename Matches>
bool runMatching(ActionInterpreter& vm, ButtonObject& button, Matches matches)
{
    SpriteObject* parent = button.parent();
    if (!parent || !button.definitionPtr())
        return false;
    // The definition outlives the button, which the actions may remove.
    auto definition = button.definitionPtr();
    // The timeline is kept as a value and looked up again before each block, so that once an
    // earlier block removes it the loop stops.
    Value timeline = vm.clipValue(*parent);
    bool ran = false;
    for (const ButtonAction& action : definition->actions) {
        if (!matches(action) || !action.actions)
            continue;
        SpriteObject* target = vm.clipOf(timeline);
        if (!target)
            break;
        vm.run(*target, *action.actions);
        ran = true;
    }
    return ran;
}

} // namespace

void runButtonActions(ActionInterpreter& vm, ButtonObject& button, uint16_t condition)
{
    // Any shared bit counts: a block listing 0x000C runs for a condition of 0x0008.
    runMatching(vm, button, [condition](const ButtonAction& action) { return (action.conditions & condition) != 0; });
}

bool runButtonKeyActions(ActionInterpreter& vm, ButtonObject& button, uint8_t keyCode)
{
    return runMatching(vm, button, [keyCode](const ButtonAction& action) { return action.keyCode == keyCode; });
}

} // namespace swf
