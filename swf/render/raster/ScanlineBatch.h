#pragma once

#include "swf/render/raster/CoverageAccumulator.h"
#include "swf/render/raster/FillPaint.h"
#include "swf/render/raster/MaskCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace swf::raster {

// Premultiplied ARGB32 pixels to draw into.
struct ScanlineTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    ptrdiff_t stride = 0; // in pixels
};

// The pixels of the target that something reaching over [minX, maxX] x
// [minY, maxY] may touch: a line on a pixel's right side still writes the
// pixel after it.
struct PixelBox {
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

inline PixelBox pixelBox(double minX, double minY, double maxX, double maxY, const ScanlineTarget& target)
{
    auto within = [](double v, int size) { return int(std::clamp(v, 0.0, double(size))); };
    return { within(std::floor(minX), target.width), within(std::floor(minY), target.height),
        within(std::ceil(maxX) + 1, target.width), within(std::ceil(maxY), target.height) };
}

// Fills recorded for drawing later, in the order they were recorded: every
// point already in target pixels and every paint already made, so that
// drawing them reads nothing that anything else may change meanwhile.

// One flattened edge as a run of points, with the winding it adds.
struct RecordedPolyline {
    uint32_t first, end; // into the batch's points
    float sign;
};

// One path of a line drawn one pixel wide (HairlineRaster): its points,
// and how far its open ends reach past them, in pixels along the line.
struct RecordedHairline {
    uint32_t first, end; // into the batch's points
    float startReach, endReach;
    bool closed; // no ends: its first point is a corner like any other
};

struct RecordedFill {
    FillPaint paint;
    int left, top, right, bottom; // pixels it may touch, inside the target
    uint32_t firstPolyline, endPolyline;
    // A line drawn one pixel wide has paths here instead of polylines.
    uint32_t firstHairline = 0, endHairline = 0;
};

struct GlyphMask;

// A glyph mask placed with its first pixel at (x, y) of the target.
struct RecordedGlyphMask {
    const GlyphMask* mask;
    int x, y;
};

// The fills of one style group: drawn in one layer when there are several.
struct RecordedGroup {
    uint32_t firstFill, endFill;
    int left, top, right, bottom;
    bool antialias;
    FillRule rule = FillRule::EvenOdd; // stroke outlines are filled non-zero
    std::shared_ptr<const MaskCoverage> mask; // what the masks let through; null: everything
    // Glyph masks, when not empty, are what the group draws: its one fill
    // holds their colour and the box of them all, and no polylines.
    uint32_t firstGlyphMask = 0, endGlyphMask = 0;
};

struct ScanlineBatch {
    std::vector<double> points; // x and y interleaved
    std::vector<RecordedPolyline> polylines;
    std::vector<RecordedFill> fills;
    std::vector<RecordedGroup> groups;
    std::vector<RecordedGlyphMask> glyphMasks;
    std::vector<RecordedHairline> hairlines;

    bool empty() const { return groups.empty(); }
    void clear()
    {
        points.clear();
        polylines.clear();
        fills.clear();
        groups.clear();
        glyphMasks.clear();
        hairlines.clear();
    }
};

} // namespace swf::raster
