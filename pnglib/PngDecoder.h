#pragma once

#include "pnglib/Picture.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace pnglib {

// Decodes a PNG of any colour type, bit depth and interlacing into a
// premultiplied picture; the file's gamma is left alone. Anything that is not
// a whole, undamaged PNG with sides of 1 to IPngImage::MaxSide pixels gives an
// empty picture.
Picture decodePng(std::span<const uint8_t> bytes);

// The same for a file; path is UTF-8. A missing or unreadable file, or one
// that is not a regular file, gives an empty picture.
Picture decodePngFile(const char* path);

} // namespace pnglib
