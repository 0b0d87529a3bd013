#pragma once

#include <cstdint>

namespace swf {

// A bitmap character: DefineBits (with the movie's JPEGTables),
// DefineBitsJPEG2/3 and DefineBitsLossless/2. Bitmaps are not placed on
// their own in SWF 1-8; shapes fill areas with them by character id.
struct BitmapDefinition {
    uint16_t id = 0;
};

} // namespace swf
