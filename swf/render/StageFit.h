#pragma once

#include "swf/format/Records.h"

#include <QSize>

namespace swf {

// How the movie's frame fills the target: the values are the control's
// ScaleMode numbers.
enum class ScaleMode {
    ShowAll = 0, // uniform scale, the whole frame visible, centred with borders
    NoBorder = 1, // uniform scale filling the target, centred, the overflow cropped
    ExactFit = 2, // each axis scaled on its own to fill the target
};

// The matrix from frame twips to target pixels: the frame's corner (xMin,
// yMin) lands on the corner of the fitted rectangle. An empty frame maps at
// one pixel per 20 twips instead of dividing by zero.
Matrix stageMatrix(const Rect& frameTwips, QSize target, ScaleMode mode);

} // namespace swf
