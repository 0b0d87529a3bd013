#pragma once

// The PNG component's class, as its users see it: create an object by the
// program id through the component layer, then call the four operations.

#include "platform/components/ComponentAbi.h"
#include "platform/forms/DeviceContext.h"

#include <cstdint>

namespace pnglib {

inline constexpr char ProgId[] = "pnglib.cpng";
inline constexpr char ClassId[] = "{6F1C2A40-8B3E-4D5A-9C71-2E0B5D8A4F13}";

// Holds at most one picture, the file loaded last. A file that is missing,
// not a PNG, damaged, or larger than MaxSide on a side leaves it with no
// picture: width and height 0, and drawing draws nothing.
class IPngImage : public platform::IComponent {
public:
    static constexpr int32_t MaxSide = 16384;

    virtual int32_t PngHeight() = 0;
    // Blends the picture at its own size with its top-left corner at (x, y)
    // over what the surface holds, clipped to the surface.
    virtual void PngDraw(platform::DeviceContext& surface, int32_t& x, int32_t& y) = 0;
    // path: UTF-8. Returns 1 when a picture was loaded, 0 otherwise.
    virtual int32_t PngLoad(const char* path) = 0;
    virtual int32_t PngWidth() = 0;

protected:
    ~IPngImage() = default;
};

} // namespace pnglib
