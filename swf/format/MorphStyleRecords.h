#pragma once

#include "swf/format/BitReader.h"
#include "swf/format/MorphShapeDefinition.h"

#include <vector>

namespace swf {

// MORPHFILLSTYLEARRAY and MORPHLINESTYLEARRAY. Every colour is RGBA; the line
// styles are MORPHLINESTYLE2 in DefineMorphShape2 (morphVersion 2).
Result<std::vector<MorphFillStyle>> readMorphFillStyles(BitReader& reader);
Result<std::vector<MorphLineStyle>> readMorphLineStyles(BitReader& reader, int morphVersion);
Result<MorphFillStyle> readMorphFillStyle(BitReader& reader);

} // namespace swf
