// Where a button's cap lies, in its own picture and in the bar.
#pragma once

#include "tools/make-skins/SkinLayout.h"

#include <QRectF>

namespace skins {

// A released cap leaves the picture's bottom row to its shadow; a pressed
// cap sinks one row into it.
inline QRectF capRect(QSize size, bool pressed)
{
    return QRectF(0.5, pressed ? 1 : 0, size.width() - 1, size.height() - 1);
}

// The hollow in the bar around a released cap, two pixels wider all round.
inline QRectF socketRect(const ButtonPlace& button)
{
    const QRect place = button.rectInBar();
    return capRect(place.size(), false).translated(place.topLeft()).adjusted(-2, -2, 2, 2);
}

} // namespace skins
