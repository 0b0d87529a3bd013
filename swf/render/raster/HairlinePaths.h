#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/ScanlineBatch.h"
#include "swf/render/raster/ShapeEdges.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace swf::raster {

// How far a cap reaches past the end of a one-pixel line so that it adds
// the ink the pen's cap would: half a pixel for a square, a half disc's
// area for a round one.
float hairlineCapReach(CapStyle cap);

// Where a line's one-pixel paths lie on the target, in pixels.
struct HairlineReach {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
};

// Appends the line's paths under the matrix as one-pixel paths, points in
// target pixels: curves cut into chords within a tenth of a pixel, points
// that do not move dropped. A curve wholly outside the target (of `width`
// by `height` pixels) becomes one chord, and so does every curve once
// `maxPoints` points were added, so that absurd input stays bounded.
HairlineReach appendHairlinePaths(const LineEdges& line, const LineStyle& style, const Matrix& toDevice, int width,
    int height, size_t maxPoints, std::vector<double>& points, std::vector<RecordedHairline>& paths);

} // namespace swf::raster
