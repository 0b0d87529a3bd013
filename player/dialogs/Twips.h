#pragma once

#include <QRect>

namespace vantor {

// The dialogs were designed in twips, 15 to the pixel.
inline constexpr int TwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return twips / TwipsPerPixel;
}

inline QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

} // namespace vantor
