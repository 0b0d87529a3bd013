#pragma once

#include <cstdint>
#include <span>

namespace swf {

// What DefineBitsJPEG2 and 3 hold: JPEG, or from SWF 8 on a PNG or GIF89a
// file, told apart by their signatures.
enum class ImageFormat { Jpeg, Png, Gif, Unknown };

ImageFormat sniffImageFormat(std::span<const uint8_t> data);

} // namespace swf
