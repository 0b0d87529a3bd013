#pragma once

#include "swf/render/raster/BitmapPaint.h"
#include "swf/render/raster/MaskCoverage.h"

#include <memory>

namespace swf::raster {

// What a fill call needs besides the shape and its matrices: where bitmap
// fills find their pixels, and what masks the fill (null: nothing does).
struct FillContext {
    BitmapLookup bitmaps;
    std::shared_ptr<const MaskCoverage> mask;
};

} // namespace swf::raster
