#pragma once

#include "swf/format/MorphShapeDefinition.h"
#include "swf/format/ShapeDefinition.h"
#include "swf/movie/CharacterObject.h"

namespace swf {

using ShapeObject = CharacterObject<DisplayObject::Kind::Shape, ShapeDefinition>;
// Shown at the ratio of its placement (PlacedProperties::ratio).
using MorphShapeObject = CharacterObject<DisplayObject::Kind::MorphShape, MorphShapeDefinition>;

} // namespace swf
