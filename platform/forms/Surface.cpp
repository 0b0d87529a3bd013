/*
 * Keeps drawing in a premultiplied ARGB image that resizes, clears and copies pictures onto
 * itself, filling any new or cleared area with the background colour.
 */
#include "platform/forms/Surface.h"

#include <QPainter>

namespace platform {

void Surface::resize(QSize size)
{
    if (m_pixels.size() == size)
        return;
    QImage resized(size, QImage::Format_ARGB32_Premultiplied);
    // A zero size gives a null image, which is neither filled nor painted; for example, resizing
    // to 0 x 0 leaves pixels() null.
    if (!resized.isNull()) {
        resized.fill(m_background);
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, 0), m_pixels);
    }
    m_pixels = std::move(resized);
}

void Surface::clear()
{
    // The current size is kept; only the contents go back to the background.
    m_pixels = QImage(m_pixels.size(), QImage::Format_ARGB32_Premultiplied);
    m_pixels.fill(m_background);
}

void Surface::setPicture(const QImage& picture)
{
    clear();
    // At zero size there is nothing to draw the picture onto.
    if (m_pixels.isNull())
        return;
    QPainter painter(&m_pixels);
    painter.drawImage(QPoint(0, 0), picture);
}

DeviceContext Surface::deviceContext()
{
    if (m_pixels.isNull())
        return {};
    return { m_pixels.bits(), m_pixels.width(), m_pixels.height(), static_cast<int>(m_pixels.bytesPerLine()) };
}

bool Surface::paintPicture(const QImage& source, int x, int y, int width, int height, int sourceX, int sourceY)
{
    if (width <= 0 || height <= 0 || source.isNull() || m_pixels.isNull())
        return false;
    QPainter painter(&m_pixels);
    // Source mode replaces the target pixels, alpha included, instead of blending the copy over
    // what is there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Both rectangles share width and height, so nothing is scaled, and the painter clips whatever
    // falls outside the surface.
    painter.drawImage(QRect(x, y, width, height), source, QRect(sourceX, sourceY, width, height));
    return true;
}

} // namespace platform
