#pragma once

#include "swf/image/Image.h"
#include "swf/movie/BitmapPixels.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace swf {

// The pixels of one BitmapData, shared by the script object and whatever
// shows them (bitmaps attached to clips, drawn bitmap fills), so that a
// change to the pixels shows wherever they are shown. Disposing of the
// pixels leaves those showing nothing.
//
// Drawing may ask for the premultiplied picture from several threads at
// once; the pixels are written only between frames.
class BitmapSurface {
public:
    explicit BitmapSurface(std::optional<BitmapPixels> pixels) : m_pixels(std::move(pixels)) { }

    // None once disposed of.
    const BitmapPixels* pixels() const { return m_pixels ? &*m_pixels : nullptr; }
    // The pixels for writing: what was shown of them is made again.
    BitmapPixels* writablePixels()
    {
        forgetPicture();
        return m_pixels ? &*m_pixels : nullptr;
    }
    void dispose()
    {
        forgetPicture();
        m_pixels.reset();
    }

    // The pixels as drawing wants them, premultiplied; made once after each
    // change. Null once disposed of.
    std::shared_ptr<const Image> picture() const
    {
        const std::lock_guard lock(m_pictureMutex);
        if (!m_picture && m_pixels)
            m_picture = std::make_shared<const Image>(m_pixels->premultiplied());
        return m_picture;
    }

private:
    void forgetPicture()
    {
        const std::lock_guard lock(m_pictureMutex);
        m_picture.reset();
    }

    std::optional<BitmapPixels> m_pixels;
    mutable std::mutex m_pictureMutex;
    mutable std::shared_ptr<const Image> m_picture;
};

} // namespace swf
