#pragma once

#include "swf/image/Image.h"

#include <cstdint>

namespace swf {

// A bitmap character: DefineBits (with the movie's JPEGTables),
// DefineBitsJPEG2/3 and DefineBitsLossless/2, decoded when the tag is read.
// Only the pixels are kept, not the compressed bytes, so a movie costs its
// decoded bitmaps and little more. Bitmaps are not placed on their own in
// SWF 1-8; shapes fill areas with them by character id.
struct BitmapDefinition {
    uint16_t id = 0;
    Image image; // premultiplied ARGB32, never empty
};

} // namespace swf
