#pragma once

#include "swf/format/Records.h"

#include <vector>

namespace swf {

class DisplayList;
class ShapeCache;

// The control's Quality values.
enum class Quality {
    Low = 0, // nothing anti-aliased
    Medium = 1, // shapes anti-aliased
    High = 2, // shapes anti-aliased, bitmaps smoothed, text anti-aliased
};

// Everything one frame's drawing needs.
struct RenderScene {
    const DisplayList* root = nullptr; // the main timeline's display list
    Matrix stage; // twips to target pixels, see stageMatrix()
    ColorTransform rootColor; // the movie's own colour transform (_alpha and the like)
    Rgba background { 255, 255, 255, 255 }; // drawn opaque over the whole target first
    Quality quality = Quality::High;
    ShapeCache* shapes = nullptr; // when null, the renderer's own cache serves
    // The levels above the main timeline, in number order, drawn over it.
    struct Level {
        const DisplayList* list = nullptr;
        Matrix matrix;
        ColorTransform color;
    };
    std::vector<Level> levels;
};

} // namespace swf
