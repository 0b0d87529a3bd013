#pragma once

#include "swf/format/ShapeDefinition.h"

#include <array>
#include <cstdint>

namespace swf::raster {

// A gradient's colours at 256 even steps from ratio 0 to 255, premultiplied
// ARGB32, its stops passed through the colour transform first. Stops are
// taken in ratio order; before the first and after the last the end colours
// hold. Normal interpolation mixes premultiplied sRGB values, linear-RGB
// interpolation mixes the colour channels in linear light (alpha linearly).
using GradientTable = std::array<uint32_t, 256>;

// Fails (returns false) when the gradient has no stops.
bool buildGradientTable(const Gradient& gradient, const ColorTransform& transform, GradientTable& table);

} // namespace swf::raster
