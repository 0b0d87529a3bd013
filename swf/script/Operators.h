#pragma once

#include "swf/script/Value.h"

#include <string>

namespace swf {

class ActionInterpreter;

// The operators of SWF 5 and later on any values.
Value addValues(ActionInterpreter& vm, const Value& a, const Value& b); // Add2
// a < b: true, false, or undefined when either side is NaN (Less2).
Value lessThan(ActionInterpreter& vm, const Value& a, const Value& b);
bool looselyEqual(ActionInterpreter& vm, const Value& a, const Value& b); // Equals2
bool strictlyEqual(const Value& a, const Value& b); // StrictEquals
std::string typeOf(const Value& value); // TypeOf

} // namespace swf
