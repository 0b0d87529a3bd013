#pragma once

#include "swf/movie/BitmapSurface.h"
#include "swf/movie/DisplayObject.h"

#include <memory>

namespace swf {

// A BitmapData attached to a clip (attachBitmap): its pixels with their top
// left at the object's origin, one pixel a pixel, as they are at each frame.
class BitmapObject final : public DisplayObject {
public:
    BitmapObject(std::shared_ptr<const BitmapSurface> surface, bool smoothing)
        : DisplayObject(Kind::Bitmap), m_surface(std::move(surface)), m_smoothing(smoothing)
    {
    }

    const BitmapSurface& surface() const { return *m_surface; }
    // Whether the pixels are smoothed when scaled or rotated (at high
    // quality); off, each shows as a sharp square.
    bool smoothing() const { return m_smoothing; }
    // The bitmap's area in twips; empty once its pixels are disposed of.
    Rect bounds() const
    {
        const BitmapPixels* pixels = m_surface->pixels();
        return pixels ? Rect { 0, pixels->width() * 20, 0, pixels->height() * 20 } : Rect {};
    }

private:
    std::shared_ptr<const BitmapSurface> m_surface;
    bool m_smoothing;
};

} // namespace swf
