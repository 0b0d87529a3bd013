#pragma once

#include "swf/format/BitReader.h"
#include "swf/format/ShapeDefinition.h"

#include <vector>

namespace swf {

// FILLSTYLEARRAY and LINESTYLEARRAY as the DefineShape of the given version
// (1..4) stores them: colours are RGB before version 3, line styles are
// LINESTYLE2 in version 4, and the 0xFF escape to a 16-bit fill count exists
// from version 2 on.
Result<std::vector<FillStyle>> readFillStyles(BitReader& reader, int shapeVersion);
Result<std::vector<LineStyle>> readLineStyles(BitReader& reader, int shapeVersion);
Result<FillStyle> readFillStyle(BitReader& reader, int shapeVersion);

// The fields a morph's styles lay out as a shape's do.

// FillStyleCount or LineStyleCount, with its 0xFF escape to a UI16 where
// extendable.
Result<uint16_t> readStyleCount(BitReader& reader, bool extendable, const char* name);
// The byte that begins GRADIENT and MORPHGRADIENT: spread and interpolation
// modes above a 4-bit record count. The gradient holds that many stops, for
// the caller to read.
Result<Gradient> readGradientHeader(BitReader& reader);
// LINESTYLE2's caps, join and flags up to its MiterLimitFactor, which is
// read when the join is miter. The fill or colour that follows is the
// caller's.
Status readLineStyle2Flags(BitReader& reader, LineStyle& line);

} // namespace swf
