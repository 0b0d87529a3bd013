#pragma once

#include "pnglib/Picture.h"
#include "platform/forms/DeviceContext.h"

#include <cstdint>

namespace pnglib {

// Blends picture source-over onto surface with its top-left corner at (x, y),
// clipped to the surface. Both hold premultiplied pixels; every channel comes
// out as src + dst * (255 - srcAlpha) / 255, rounded to the nearest integer.
// An empty picture, a surface without bits, or a surface whose stride cannot
// hold its width draws nothing.
void drawPicture(const Picture& picture, const platform::DeviceContext& surface, int32_t x, int32_t y);

} // namespace pnglib
