#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/GradientTable.h"
#include "swf/render/raster/SimdLevel.h"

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
// their centres: the k-th pixel's position is the first's plus k steps of
// the matrix's first column, and the kind and spread are chosen once for the
// whole row. Every level gives the scalar loop's colours exactly.
void fetchGradientSpan(const GradientGeometry& geometry, const GradientTable& table, int x, int y, int count,
    uint32_t* out, SimdLevel level = bestSimdLevel());

// The vector loops: the first pixels of the row, four at a time, from the
// first pixel's position (u, v); each returns how many it did, the rest
// being the scalar loop's. They take what the scalar loop computes, in its
// order, so that every rounding falls alike.
int fetchGradientSse2(const GradientGeometry& geometry, const GradientTable& table, double u, double v, int count,
    uint32_t* out);
int fetchGradientAvx2(const GradientGeometry& geometry, const GradientTable& table, double u, double v, int count,
    uint32_t* out);

} // namespace swf::raster
