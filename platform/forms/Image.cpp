/*
 * Keeps a picture and a stretch flag and repaints on each change; painting scales the picture into
 * the whole widget or draws it at its own size from the top-left corner.
 */
#include "platform/forms/Image.h"

#include <QPainter>

namespace platform {

Image::Image(QWidget* parent)
    : MouseForwarding<QWidget>(parent)
{
}

void Image::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_stretch)
        painter.drawImage(rect(), m_picture);
    else
        painter.drawImage(QPoint(0, 0), m_picture);
}


} // namespace platform
