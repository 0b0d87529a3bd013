#pragma once

#include "swf/format/Records.h"
#include "swf/movie/ButtonObject.h"
#include "swf/movie/SpriteObject.h"
#include "swf/movie/StageGeometry.h"

#include <functional>
#include <optional>
#include <utility>

namespace swf {

class EditTextObject;
class ShapeCache;

// Hit testing through the real outlines: shapes by their fills and lines,
// morphs at their ratio, text by its box, buttons by their hit state,
// sprites by their children, each through its matrix and the masks above
// it. Points are in twips.

// Whether the point, in the object's own coordinates, falls on it.
bool objectContains(const DisplayObject& object, Point local, ShapeCache& shapes);

// Whether the stage point falls on the clip's shapes.
bool clipContainsStagePoint(const SpriteObject& clip, Point stage, ShapeCache& shapes);

// The clip's bounds on the stage; none when it shows nothing.
std::optional<Rect> stageBoundsOf(const SpriteObject& clip);

// A clip's or a button's hitArea: the clip whose shapes stand for it under
// the mouse; null for its own.
using HitAreaOf = std::function<const SpriteObject*(DisplayObject&)>;

// The topmost object under a stage point that the mouse acts on: an
// enabled button over its hit state, or a clip that isTarget accepts (one
// with mouse handlers) over any of its shapes; either over its hit area's
// when it has one. Null when there is none.
DisplayObject* mouseTargetAt(SpriteObject& root, Point stage, ShapeCache& shapes,
    const std::function<bool(SpriteObject&)>& isTarget, const HitAreaOf& hitAreaOf = {});

// The topmost text field that takes the focus on a click (an input field,
// or one whose text can be selected) under a stage point, and the timeline
// it stands on; null when none.
std::pair<EditTextObject*, SpriteObject*> focusableFieldAt(SpriteObject& root, Point stage);

} // namespace swf
