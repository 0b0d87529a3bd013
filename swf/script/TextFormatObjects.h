#pragma once

#include "swf/movie/TextFormat.h"
#include "swf/script/Value.h"

namespace swf {

class ActionInterpreter;

// A TextFormat object's members read into a format: members that are null
// or undefined stay unset.
TextFormat textFormatFrom(ActionInterpreter& vm, const Value& object);
// A new TextFormat object with the format's members; unset ones are null.
Value textFormatObject(ActionInterpreter& vm, const TextFormat& format);

} // namespace swf
