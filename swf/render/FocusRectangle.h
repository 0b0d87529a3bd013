#pragma once

#include "swf/format/Records.h"

class QImage;

namespace swf {

// The yellow rectangle around the button or clip that Tab gave the focus,
// over everything else; `box` is in stage twips, `stage` maps them to the
// target's pixels.
void drawFocusRectangle(QImage& target, const Matrix& stage, const Rect& box);

} // namespace swf
