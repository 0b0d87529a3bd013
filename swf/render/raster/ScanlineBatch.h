#pragma once

#include "swf/render/raster/FillPaint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf::raster {

// Premultiplied ARGB32 pixels to draw into.
struct ScanlineTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    ptrdiff_t stride = 0; // in pixels
};

// Fills recorded for drawing later, in the order they were recorded: every
// point already in target pixels and every paint already made, so that
// drawing them reads nothing that anything else may change meanwhile.

// One flattened edge as a run of points, with the winding it adds.
struct RecordedPolyline {
    uint32_t first, end; // into the batch's points
    float sign;
};

struct RecordedFill {
    FillPaint paint;
    int left, top, right, bottom; // pixels it may touch, inside the target
    uint32_t firstPolyline, endPolyline;
};

// The fills of one style group: drawn in one layer when there are several.
struct RecordedGroup {
    uint32_t firstFill, endFill;
    int left, top, right, bottom;
    bool antialias;
};

struct ScanlineBatch {
    std::vector<double> points; // x and y interleaved
    std::vector<RecordedPolyline> polylines;
    std::vector<RecordedFill> fills;
    std::vector<RecordedGroup> groups;

    bool empty() const { return groups.empty(); }
    void clear()
    {
        points.clear();
        polylines.clear();
        fills.clear();
        groups.clear();
    }
};

} // namespace swf::raster
