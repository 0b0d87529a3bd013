/*
 * A widget whose drawing lives in a Surface that is brought to the widget's size and current
 * background colour before each use. Painting fills the background, then draws the surface's
 * pixels from the top-left corner.
 */
#include "platform/forms/PictureBox.h"

#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not fill it.
    setAutoFillBackground(false);
    // Gives the surface its first size, filled with the background colour.
    clearPicture();
}

QColor PictureBox::background() const
{
    return palette().color(QPalette::Button);
}

Surface& PictureBox::surface() const
{
    // The colour is read from the palette on every call, so a palette change affects the next
    // clear and any area a resize adds.
    m_surface.setBackground(background());
    m_surface.resize(size());
    return m_surface;
}

void PictureBox::clearPicture()
{
    surface().clear();
    update();
}

void PictureBox::setPicture(const QImage& picture)
{
    surface().setPicture(picture);
    update();
}

DeviceContext PictureBox::deviceContext()
{
    return surface().deviceContext();
}

QImage PictureBox::image() const
{
    return surface().pixels().copy();
}

void PictureBox::paintPicture(const QImage& source, int x, int y, int width, int height, int sourceX, int sourceY)
{
    if (surface().paintPicture(source, x, y, width, height, sourceX, sourceY))
        update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill covers the whole rectangle first, which is all that shows while the surface is
    // still null at zero size.
    painter.fillRect(rect(), background());
    painter.drawImage(QPoint(0, 0), surface().pixels());
}

} // namespace platform
