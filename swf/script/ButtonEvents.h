#pragma once

#include "swf/movie/ButtonObject.h"

#include <cstdint>

namespace swf {

class ActionInterpreter;

// Runs the button's action blocks for a transition (ButtonCondition bits),
// on the timeline the button stands on, in the order the button lists them.
void runButtonActions(ActionInterpreter& vm, ButtonObject& button, uint16_t condition);
// The blocks for a key press (CondKeyPress codes); false when none is for
// the key.
bool runButtonKeyActions(ActionInterpreter& vm, ButtonObject& button, uint8_t keyCode);

} // namespace swf
