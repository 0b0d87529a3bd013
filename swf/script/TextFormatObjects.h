#pragma once

#include "swf/movie/TextFormat.h"
#include "swf/script/Value.h"

namespace swf {

class ActionInterpreter;

// A TextFormat object's members read into a format: members that are null
// or undefined stay unset. Its font is looked for among the embedded fonts
// of `fonts` (the movie of the field it is for), if given.
TextFormat textFormatFrom(ActionInterpreter& vm, const Value& object, const Movie* fonts);
// A new TextFormat object with the format's members; unset ones are null.
Value textFormatObject(ActionInterpreter& vm, const TextFormat& format);

} // namespace swf
