#pragma once

#include "platform/forms/DeviceContext.h"

#include <QColor>
#include <QImage>

namespace platform {

// Persistent drawing as a value: what is drawn on it (through its device
// context or by copying pictures onto it) stays, and grows or shrinks with
// it. Where nothing was drawn it shows its background colour. The picture
// box draws on one; so does anything that composes pictures off the screen.
class Surface {
public:
    explicit Surface(QColor background = Qt::white) : m_background(background) { }

    QColor background() const { return m_background; }
    // Used by the next clear and by what a resize adds.
    void setBackground(QColor colour) { m_background = colour; }

    QSize size() const { return m_pixels.size(); }
    // Keeps what lies inside the new size; the rest is background.
    void resize(QSize size);
    // Drops everything drawn: the surface is background again.
    void clear();
    // Clears, then draws picture from the top-left corner.
    void setPicture(const QImage& picture);

    // Valid until the surface is resized or cleared; empty at 0 x 0.
    DeviceContext deviceContext();
    // Copies the rectangle (sourceX, sourceY, width, height) of source onto
    // the surface at (x, y), unscaled; parts outside either are left out.
    // False when there was nothing to copy.
    bool paintPicture(const QImage& source, int x, int y, int width, int height, int sourceX, int sourceY);
    // Everything drawn, premultiplied ARGB; null at 0 x 0.
    const QImage& pixels() const { return m_pixels; }

private:
    QColor m_background;
    QImage m_pixels;
};

} // namespace platform
