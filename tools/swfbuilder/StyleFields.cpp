/*
 * Writes pieces shared by style arrays: counts, gradient headers and LINESTYLE2 flags.
 */
#include "tools/swfbuilder/StyleFields.h"

#include "tools/swfbuilder/ByteWriter.h"

#include <algorithm>

namespace swfbuilder {

size_t writeStyleCount(ByteWriter& out, size_t count, bool extendable)
{
    // When extendable, a count of 255 or more uses the 0xFF escape and a 16-bit count. Otherwise
    // it is clamped to 255, and the returned count tells the caller how many styles to write.
    // Example: 300, not extendable, writes and returns 255.
    if (count >= 0xFF && extendable) {
        out.u8(0xFF);
        out.u16(static_cast<uint16_t>(count));
        return count;
    }
    count = std::min<size_t>(count, 0xFF);
    out.u8(static_cast<uint8_t>(count));
    return count;
}

void writeGradientHeader(ByteWriter& out, const Fill& fill, size_t count)
{
    out.ub(fill.spread, 2);
    out.ub(fill.interpolation, 2);
    out.ub(static_cast<uint32_t>(std::min<size_t>(count, 15)), 4);
}

void writeLineStyle2Flags(ByteWriter& out, const Line& line)
{
    out.ub(line.startCap, 2);
    out.ub(line.join, 2);
    out.ub(line.fill.has_value(), 1);
    out.ub(line.noHScale, 1);
    out.ub(line.noVScale, 1);
    out.ub(line.pixelHinting, 1);
    out.ub(0, 5); // reserved
    out.ub(line.noClose, 1);
    out.ub(line.endCap, 2);
    if (line.join == 2)
        out.fixed8(line.miterLimit);
}

} // namespace swfbuilder
