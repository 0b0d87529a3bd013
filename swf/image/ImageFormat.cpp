#include "swf/image/ImageFormat.h"

#include <algorithm>
#include <array>

namespace swf {

namespace {

template <size_t N>
bool startsWith(std::span<const uint8_t> data, const std::array<uint8_t, N>& signature)
{
    return data.size() >= N && std::equal(signature.begin(), signature.end(), data.begin());
}

} // namespace

ImageFormat sniffImageFormat(std::span<const uint8_t> data)
{
    constexpr std::array<uint8_t, 8> png { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    constexpr std::array<uint8_t, 6> gif89 { 'G', 'I', 'F', '8', '9', 'a' };
    constexpr std::array<uint8_t, 6> gif87 { 'G', 'I', 'F', '8', '7', 'a' };
    // SOI, or the EOI-SOI pair old writers put before it.
    constexpr std::array<uint8_t, 2> jpeg { 0xFF, 0xD8 };
    constexpr std::array<uint8_t, 4> oldJpeg { 0xFF, 0xD9, 0xFF, 0xD8 };
    if (startsWith(data, png))
        return ImageFormat::Png;
    if (startsWith(data, gif89) || startsWith(data, gif87))
        return ImageFormat::Gif;
    if (startsWith(data, jpeg) || startsWith(data, oldJpeg))
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

} // namespace swf
