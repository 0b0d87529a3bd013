// Decodes any bytes as a PNG and draws what it gives, partly off a surface:
// whatever the decoder accepts must be a well-formed premultiplied picture.
#include "pnglib/PictureBlend.h"
#include "pnglib/PngDecoder.h"
#include "pnglib/PngImage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const pnglib::Picture picture = pnglib::decodePng(std::span<const uint8_t>(data, size));
    if (picture.empty())
        return 0;
    if (picture.width > pnglib::IPngImage::MaxSide || picture.height > pnglib::IPngImage::MaxSide
        || picture.pixels.size() != size_t(picture.width) * size_t(picture.height) * 4)
        __builtin_trap();
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        const uint8_t alpha = picture.pixels[i + 3];
        if (picture.pixels[i] > alpha || picture.pixels[i + 1] > alpha || picture.pixels[i + 2] > alpha)
            __builtin_trap();
    }

    std::vector<uint8_t> bits(size_t(24) * 4 * 16, 0x80);
    platform::DeviceContext surface { bits.data(), 24, 16, 24 * 4 };
    pnglib::drawPicture(picture, surface, -picture.width / 2, -picture.height / 2);
    pnglib::drawPicture(picture, surface, 20, 13);
    return 0;
}
