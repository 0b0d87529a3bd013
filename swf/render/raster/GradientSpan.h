#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/GradientTable.h"

#include <cstdint>

namespace swf::raster {

// Where a gradient's table is read at each target pixel.
struct GradientGeometry {
    FillType type = FillType::LinearGradient;
    SpreadMode spread = SpreadMode::Pad;
    double focal = 0; // in gradient-square units (radius 1)
    // Target pixels to the gradient square scaled to -1..1.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// The gradient's colours of pixels (x, y) .. (x + count - 1, y), taken at
// their centres: the position steps along the row by the matrix's first
// column, and the kind and spread are chosen once for the whole row.
void fetchGradientSpan(const GradientGeometry& geometry, const GradientTable& table, int x, int y, int count,
    uint32_t* out);

} // namespace swf::raster
