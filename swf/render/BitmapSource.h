#pragma once

#include <QImage>

#include <cstdint>

namespace swf {

// Where bitmap fills find their pixels. The movie's bitmaps are decoded
// elsewhere; until a source knows a character id, fills that use it draw
// nothing.
class BitmapSource {
public:
    virtual ~BitmapSource() = default;
    // The bitmap with the given character id, or a null image when there is
    // none. Premultiplied ARGB32 draws fastest.
    virtual QImage bitmap(uint16_t characterId) const = 0;
};

} // namespace swf
