#pragma once

#include "swf/script/ActionInterpreter.h"
#include "swf/script/Builtins.h"

namespace swf {

// flash.geom.Rectangle and flash.geom.Point (SWF 8 on).
void installRectangle(ActionInterpreter& vm, Builtins& builtins, Object* global);
void installPoint(ActionInterpreter& vm, Builtins& builtins, Object* global);

// New objects of the two classes, as the built-in methods return them.
Value makeRectangle(ActionInterpreter& vm, double x, double y, double width, double height);
Value makePoint(ActionInterpreter& vm, double x, double y);

} // namespace swf
