#pragma once

namespace swf {

class ActionInterpreter;
class Object;

// TextField.prototype's properties (text, htmlText, border, scroll, _x...).
void installTextFieldProperties(ActionInterpreter& vm, Object* prototype);

} // namespace swf
