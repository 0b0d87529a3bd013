#pragma once

#include "tools/swfbuilder/ShapeBuilder.h"

#include <cstddef>

namespace swfbuilder {

class ByteWriter;

// The fields a morph's styles write as a shape's do.

// FillStyleCount or LineStyleCount: a UI8, or 0xFF and a UI16 where
// extendable. Returns how many styles the count announces (at most 255
// unless extendable).
size_t writeStyleCount(ByteWriter& out, size_t count, bool extendable);
// The byte that begins GRADIENT and MORPHGRADIENT: the fill's spread and
// interpolation modes above the record count (at most 15).
void writeGradientHeader(ByteWriter& out, const Fill& fill, size_t count);
// LINESTYLE2's caps, join and flags, and its MiterLimitFactor for a miter
// join; the fill or colour that follows is the caller's.
void writeLineStyle2Flags(ByteWriter& out, const Line& line);

} // namespace swfbuilder
