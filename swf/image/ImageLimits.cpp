#include "swf/image/ImageLimits.h"

namespace swf {

Status checkImageSize(const char* decoder, uint64_t width, uint64_t height)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width == 0 || height == 0)
        return Error { std::string(decoder) + ": empty image (" + size + ")" };
    if (width > maxImageSide || height > maxImageSide || width * height > maxImagePixels)
        return Error { std::string(decoder) + ": " + size + " is too large" };
    return Ok {};
}

} // namespace swf

namespace swf {

Status checkImageData(const char* decoder, uint64_t units, uint64_t dataBytes, uint64_t unitsPerByte)
{
    // A little slack for the fixed headers of tiny images.
    if (units > (dataBytes + 64) * unitsPerByte)
        return Error { std::string(decoder) + ": " + std::to_string(dataBytes) + " bytes of data are too short for "
            + std::to_string(units) + " declared" };
    return Ok {};
}

} // namespace swf
