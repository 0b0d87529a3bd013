#include "player/dialogs/GradientStrips.h"

#include <QLinearGradient>
#include <QPainter>

namespace vantor {

namespace {

// A horizontal gradient from left to right, shaded towards the bottom by
// a second, vertical gradient of translucent black so the strip looks
// slightly raised.
QImage strip(int width, int height, QColor left, QColor right, int bottomShade)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient across(0, 0, width, 0);
    across.setColorAt(0, left);
    across.setColorAt(1, right);
    painter.fillRect(image.rect(), across);
    QLinearGradient down(0, 0, 0, height);
    down.setColorAt(0, QColor(255, 255, 255, 48));
    down.setColorAt(1, QColor(0, 0, 0, bottomShade));
    painter.fillRect(image.rect(), down);
    return image;
}

} // namespace

const QImage& captionStrip()
{
    static const QImage image = strip(256, 16, QColor(122, 166, 226), QColor(216, 232, 251), 40);
    return image;
}

const QImage& buttonStrip()
{
    static const QImage image = strip(70, 16, QColor(236, 236, 236), QColor(206, 206, 206), 28);
    return image;
}

} // namespace vantor
