#pragma once

#include "swf/format/ShapeDefinition.h"

#include <QBrush>

namespace swf {

class BitmapSource;

// The brush of one fill style in shape twips, its colours passed through the
// colour transform. Gradients cover the gradient square (-16384..16384 twips)
// mapped by the fill's matrix; bitmap fills tile the source's image tinted
// by the transform, or paint nothing when there is no source or no such
// bitmap (areas with bitmap fills are painted by paintBitmapFill()).
QBrush makeBrush(const FillStyle& fill, const ColorTransform& transform, const BitmapSource* bitmaps);

// The brush a line paints with: its fill when the style has one (hasFill),
// its colour otherwise.
QBrush makeLineBrush(const LineStyle& line, const ColorTransform& transform, const BitmapSource* bitmaps);

} // namespace swf
