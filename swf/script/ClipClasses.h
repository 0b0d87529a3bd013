#pragma once

#include "swf/movie/SpriteObject.h"
#include "swf/script/Object.h"

#include <string_view>

namespace swf {

class ActionInterpreter;

// Object.registerClass: the class registered for a linkage name; null
// when none.
Object* registeredClassOf(ActionInterpreter& vm, std::string_view linkage);
// The class registered for the linkage name a character is exported
// under; null when none.
Object* registeredClassOf(ActionInterpreter& vm, const Movie& movie, uint16_t characterId);

// The class registered for the clip's character that the clip has not
// taken yet (attachMovie gives it at once); null when none.
Object* pendingClassOf(ActionInterpreter& vm, SpriteObject& clip);

// The clip takes the class's prototype; its constructor is called apart,
// so that clips placed by the timeline can run it after their initialize
// events.
void givePrototype(ActionInterpreter& vm, SpriteObject& clip, Object* constructor);
void runConstructor(ActionInterpreter& vm, SpriteObject& clip, Object* constructor);

Value registerClass(ActionInterpreter& vm, const Value& self, std::span<const Value> args);

} // namespace swf
