#pragma once

#include "swf/format/Records.h"
#include "swf/movie/DisplayObject.h"

#include <optional>

namespace swf {

class SpriteObject;

// Whether a shape's box counts its lines (getBounds) or only its edges
// (getRect).
enum class BoundsKind { WithLines, EdgesOnly };

// The box, in twips of the space `toSpace` maps into, around what an object
// shows: its shape, text box or drawing, and for a sprite everything on its
// display list (masks and hidden children included, as getBounds counts
// them). Nothing when it shows nothing.
std::optional<Rect> boundsOf(const DisplayObject& object, const Matrix& toSpace,
    BoundsKind kind = BoundsKind::WithLines);

// The box around a rectangle under a matrix.
Rect transformRect(const Rect& rect, const Matrix& matrix);

// From the sprite's space to the stage: its matrix and those of every
// timeline above it, the main timeline's included.
Matrix matrixToStage(const SpriteObject& sprite);

// The inverse, or nothing when the matrix collapses space (a zero scale).
std::optional<Matrix> inverse(const Matrix& matrix);

} // namespace swf
