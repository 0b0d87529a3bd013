#include "pnglib/CPng.h"

#include "pnglib/PictureBlend.h"
#include "pnglib/PngDecoder.h"

namespace pnglib {

void CPng::Release()
{
    delete this;
}

int32_t CPng::PngHeight()
{
    return m_picture.height;
}

void CPng::PngDraw(platform::DeviceContext& surface, int32_t& x, int32_t& y)
{
    drawPicture(m_picture, surface, x, y);
}

int32_t CPng::PngLoad(const char* path)
{
    // The old picture goes first, so that a failed load leaves none and two
    // large pictures are never held at once.
    m_picture = Picture();
    m_picture = decodePngFile(path);
    return m_picture.empty() ? 0 : 1;
}

int32_t CPng::PngWidth()
{
    return m_picture.width;
}

} // namespace pnglib
