#pragma once

#include "platform/forms/DeviceContext.h"
#include "platform/forms/Surface.h"

#include <QImage>
#include <QWidget>

namespace platform {

// The form picture box with persistent drawing: what is drawn on it (through
// its device context or by copying pictures onto it) stays in a surface of
// its own that survives repaints and grows or shrinks with the control. A
// cleared box shows its background colour, the system's button face.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Sets the picture as the box's background and redraws the surface from it.
    void setPicture(const QImage& picture);
    // Drops the picture and everything drawn: the surface is background again.
    void clearPicture();

    // Valid until the box is resized or cleared.
    DeviceContext deviceContext();
    // Copies the rectangle (sourceX, sourceY, width, height) of source onto
    // the surface at (x, y), unscaled; parts outside either are left out.
    void paintPicture(const QImage& source, int x, int y, int width, int height, int sourceX, int sourceY);
    // An independent copy of everything currently drawn.
    QImage image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background() const;
    // Brings the surface to the control's size. A hidden control gets its
    // resize events only when shown, so the surface follows size() itself.
    Surface& surface() const;

    mutable Surface m_surface;
};

} // namespace platform
