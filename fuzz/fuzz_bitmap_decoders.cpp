// Feeds any bytes to the bitmap decoders: the first byte picks one, the rest
// is its data. A decoded image must hold exactly its pixels, within the limits.
#include "swf/image/GifDecoder.h"
#include "swf/image/ImageLimits.h"
#include "swf/image/JpegDecoder.h"
#include "swf/image/JpegStream.h"
#include "swf/image/LosslessDecoder.h"
#include "swf/image/PngDecoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void check(const swf::Result<swf::Image>& image)
{
    if (!image.ok())
        return;
    if (image->width == 0 || image->height == 0 || image->width > swf::maxImageSide
        || image->height > swf::maxImageSide || image->pixels.size() != size_t(image->width) * image->height)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0: {
        // Tables and image split at the second byte's share of the data.
        const size_t split = rest.empty() ? 0 : rest[0] * rest.size() / 256;
        auto stream = swf::joinJpegStreams(rest.first(split), rest.subspan(split));
        if (stream.ok())
            check(swf::decodeJpeg(*stream));
        break;
    }
    case 1:
        check(swf::decodePng(rest));
        break;
    case 2:
        check(swf::decodeGif(rest));
        break;
    case 3: {
        if (rest.size() < 7)
            break;
        swf::LosslessHeader header;
        header.format = rest[0];
        header.width = uint16_t(rest[1] | rest[2] << 8);
        header.height = uint16_t(rest[3] | rest[4] << 8);
        header.colorTableSize = uint16_t(rest[5] + 1);
        header.withAlpha = rest[6] & 1;
        check(swf::decodeLossless(header, rest.subspan(7), "bitmap data"));
        break;
    }
    default: {
        swf::Image image { 16, 16, std::vector<uint32_t>(256, 0xFF808080u) };
        (void)swf::applyAlphaPlane(image, rest, "alpha data");
        break;
    }
    }
    return 0;
}
