#pragma once

// Pictures for skin fixtures.

#include <QColor>
#include <QImage>
#include <QPainter>

namespace vantor::test {

// A picture whose every pixel tells where it came from.
inline QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y * 3 & 0xFF, (x >> 8) * 100 + 50));
    }
    return image;
}

inline QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The picture with a see-through square of side pixels at its top-left.
inline QImage withClearCorner(QImage image, int side)
{
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(0, 0, side, side, Qt::transparent);
    return image;
}

} // namespace vantor::test
