#pragma once

#include "swf/format/BitReader.h"
#include "swf/format/Records.h"

namespace swf {

// The basic records shared by many tags. Each starts at a byte boundary and
// leaves the reader at one.
Result<Rect> readRect(BitReader& reader);
Result<Matrix> readMatrix(BitReader& reader);
// CXFORM (withAlpha false) or CXFORMWITHALPHA.
Result<ColorTransform> readColorTransform(BitReader& reader, bool withAlpha);
Result<Rgba> readRgb(BitReader& reader);
Result<Rgba> readRgba(BitReader& reader);

} // namespace swf
