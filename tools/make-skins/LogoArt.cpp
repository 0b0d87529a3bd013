// The about box's logo: the welcome movie's "V" with its blue gradient and
// white outline, a soft shadow so that it stands on any background, and a
// glassy sheen across its upper part.
#include "tools/make-skins/Shapes.h"
#include "tools/make-skins/SkinArt.h"

#include <QPainter>

namespace skins {

QImage drawLogo(int size)
{
    QImage image = blankImage(QSize(size, size));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const double height = size * 0.86;
    const double width = height * 80 / 90;
    const QRectF box((size - width) / 2, (size - height) / 2 - size * 0.02, width, height);
    const QPainterPath shape = logoShape(box);
    const double outline = size / 40.0;

    // The shadow: the outlined shape a little lower, in widening faint rings.
    painter.setBrush(Qt::NoBrush);
    for (int ring = 4; ring >= 1; --ring) {
        painter.setPen(QPen(QColor(10, 20, 50, 22), outline + ring * size / 48.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(shape.translated(0, size / 40.0));
    }

    // The welcome movie's colours: lighter blue on the left, deep blue on the right.
    QLinearGradient blue(box.left(), 0, box.right(), 0);
    blue.setColorAt(0, QColor(40, 90, 170));
    blue.setColorAt(1, QColor(20, 40, 100));
    painter.setPen(QPen(Qt::white, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(blue);
    painter.drawPath(shape);

    painter.setClipPath(shape);
    QLinearGradient sheen(0, box.top(), 0, box.top() + box.height() * 0.55);
    sheen.setColorAt(0, QColor(255, 255, 255, 120));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.55), sheen);
    painter.setClipping(false);

    // The outline again, so that the sheen does not soften it.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    return image;
}

} // namespace skins
