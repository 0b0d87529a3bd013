#pragma once

#include "swf/format/TextDefinition.h"
#include "swf/movie/CharacterObject.h"

namespace swf {

using StaticTextObject = CharacterObject<DisplayObject::Kind::StaticText, TextDefinition>;

} // namespace swf
