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

} // namespace swf
