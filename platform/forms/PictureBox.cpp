#include "platform/forms/PictureBox.h"

#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
    clearPicture();
}

QColor PictureBox::background() const
{
    return palette().color(QPalette::Button);
}

QImage& PictureBox::surface() const
{
    if (m_surface.size() != size()) {
        // Persistent drawing keeps what lies inside the new size.
        QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
        if (!resized.isNull()) {
            resized.fill(background());
            QPainter painter(&resized);
            painter.drawImage(QPoint(0, 0), m_surface);
        }
        m_surface = std::move(resized);
    }
    return m_surface;
}

void PictureBox::clearPicture()
{
    m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(background());
    update();
}

void PictureBox::setPicture(const QImage& picture)
{
    clearPicture();
    if (surface().isNull())
        return;
    QPainter painter(&surface());
    painter.drawImage(QPoint(0, 0), picture);
}

DeviceContext PictureBox::deviceContext()
{
    QImage& pixels = surface();
    if (pixels.isNull())
        return {};
    return { pixels.bits(), pixels.width(), pixels.height(), static_cast<int>(pixels.bytesPerLine()) };
}

QImage PictureBox::image() const
{
    return surface().copy();
}

void PictureBox::paintPicture(const QImage& source, int x, int y, int width, int height, int sourceX, int sourceY)
{
    if (width <= 0 || height <= 0 || source.isNull() || surface().isNull())
        return;
    QPainter painter(&surface());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(x, y, width, height), source, QRect(sourceX, sourceY, width, height));
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background());
    painter.drawImage(QPoint(0, 0), surface());
}

} // namespace platform
