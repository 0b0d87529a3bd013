#include "swf/render/StageFit.h"

#include <algorithm>

namespace swf {

namespace {

constexpr double twipsPerPixel = 20;

Matrix scaledFrom(const Rect& frame, double sx, double sy, double originX, double originY)
{
    return { sx, 0, 0, sy, originX - frame.xMin * sx, originY - frame.yMin * sy };
}

} // namespace

Matrix stageMatrix(const Rect& frame, QSize target, ScaleMode mode)
{
    const double width = std::max(target.width(), 0);
    const double height = std::max(target.height(), 0);
    const double frameWidth = frame.width();
    const double frameHeight = frame.height();
    if (frameWidth <= 0 || frameHeight <= 0)
        return scaledFrom(frame, 1 / twipsPerPixel, 1 / twipsPerPixel, 0, 0);

    const double sx = width / frameWidth;
    const double sy = height / frameHeight;
    switch (mode) {
    case ScaleMode::ExactFit:
        return scaledFrom(frame, sx, sy, 0, 0);
    case ScaleMode::NoBorder:
    case ScaleMode::ShowAll:
        break;
    }
    const double s = mode == ScaleMode::NoBorder ? std::max(sx, sy) : std::min(sx, sy);
    return scaledFrom(frame, s, s, (width - frameWidth * s) / 2, (height - frameHeight * s) / 2);
}

} // namespace swf
