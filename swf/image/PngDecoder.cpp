#include "swf/image/PngDecoder.h"

#include "swf/image/ImageLimits.h"

#include <png.h>

#include <string>

namespace swf {

namespace {

// libpng's simplified reader keeps its errors to itself (it returns 0 and
// leaves a message), so no jump crosses our frames.
Error pngError(png_image& image)
{
    std::string message = std::string("PNG data: ") + image.message;
    png_image_free(&image);
    return Error { message };
}

} // namespace

Result<Image> decodePng(std::span<const uint8_t> data)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size()))
        return pngError(png);
    auto size = checkImageSize("PNG data", png.width, png.height);
    if (size.ok())
        size = checkImageData("PNG data", uint64_t(png.width) * png.height, data.size(), densest::pngPixelsPerByte);
    if (!size.ok()) {
        png_image_free(&png);
        return size.error();
    }
    png.format = littleEndianPixels ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

    Image image;
    image.width = png.width;
    image.height = png.height;
    image.pixels.resize(size_t(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), static_cast<png_int_32>(png.width * 4), nullptr))
        return pngError(png);
    png_image_free(&png);

    // The reader gives straight colour; the engine keeps it premultiplied.
    for (uint32_t& pixel : image.pixels) {
        pixel = premultipliedPixel(pixel >> 24, pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    }
    return image;
}

} // namespace swf
