#pragma once

#include "swf/format/Records.h"
#include "swf/movie/VideoObject.h"

#include <QPainter>

namespace swf {

// Draws a video object's picture stretched over its stream's frame (Width x
// Height pixels from the object's origin) under toDevice and the colour
// transform. Smoothing picks bilinear over nearest-pixel scaling, unless the
// quality allows neither.
void drawVideo(QPainter& painter, const VideoObject& video, const Matrix& toDevice, const ColorTransform& color);

} // namespace swf
