#pragma once

#include "swf/render/RenderScene.h"
#include "swf/render/ShapeCache.h"

#include <QImage>

namespace swf {

// Draws a display-list tree into an image. The renderer knows nothing of
// tags or timelines: it reads the display objects as they are.
class Renderer {
public:
    // Paints the scene over the whole target, which is best a
    // Format_ARGB32_Premultiplied image.
    void render(QImage& target, const RenderScene& scene);

private:
    ShapeCache m_ownShapes;
};

} // namespace swf
