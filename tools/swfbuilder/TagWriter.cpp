/*
 * Appends one SWF tag to a byte vector: a little-endian record header, then the body unchanged.
 */
#include "tools/swfbuilder/TagWriter.h"

namespace swfbuilder {

void appendTag(std::vector<uint8_t>& out, uint16_t code, std::span<const uint8_t> body, bool forceLong)
{
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // A body of exactly 63 bytes takes the long form, since 0x3F in the short field means a UI32
    // length follows.
    if (body.size() < 0x3F && !forceLong) {
        put16(static_cast<uint16_t>(code << 6 | body.size()));
    } else {
        put16(static_cast<uint16_t>(code << 6 | 0x3F));
        auto length = static_cast<uint32_t>(body.size());
        put16(static_cast<uint16_t>(length));
        put16(static_cast<uint16_t>(length >> 16));
    }
    out.insert(out.end(), body.begin(), body.end());
}

} // namespace swfbuilder
