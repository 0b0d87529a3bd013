#pragma once

#include "swf/format/Records.h"
#include "swf/image/Image.h"

#include <memory>

namespace swf {

class SpriteObject;

// BitmapData.draw as the engine asks the drawing side for it: one source
// painted over a clear premultiplied layer, which the bitmap then takes.
struct BitmapDrawRequest {
    // The source: a clip with everything below it, in its own coordinates
    // and without its own placement; or, when there is no clip, a bitmap's
    // pixels.
    const SpriteObject* clip = nullptr;
    std::shared_ptr<const Image> bitmap;
    // The source's pixels (a clip's: twips / 20) to the layer's pixels.
    Matrix matrix;
    ColorTransform color;
    bool smoothing = false;
};

} // namespace swf
