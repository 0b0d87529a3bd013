#include "tools/make-skins/Shapes.h"

#include <QPainter>

#include <algorithm>

namespace skins {

QImage blankImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPainterPath roundedBox(const QRectF& rect, double roundness)
{
    const double radius = roundness * std::min(rect.width(), rect.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QLinearGradient downward(double top, double bottom, const QColor& first, const QColor& last)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, last);
    return gradient;
}

QLinearGradient barMaterial(const SkinStyle& style, double top)
{
    // The stops put the band's darkest colour at its lower edge, 39 rows
    // down; the console hangs 20 rows further.
    QLinearGradient material(0, top + 1, 0, top + 60);
    material.setColorAt(0, style.bandTop);
    material.setColorAt(0.33, style.bandMiddle);
    material.setColorAt(0.64, style.bandBottom);
    material.setColorAt(1, style.bandBottom.darker(112));
    return material;
}

QColor highlightLine(const SkinStyle& style)
{
    QColor highlight = style.bandHighlight;
    highlight.setAlpha(210);
    return highlight;
}

void paintRecess(QPainter& painter, const QPainterPath& shape, const SkinStyle& style)
{
    const QRectF bounds = shape.boundingRect();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape, downward(bounds.top(), bounds.bottom(), style.recessTop, style.recessBottom));

    // The lip: the material's edge catches the light below the hollow, so a
    // bright line runs round the lower half, fading out towards the top.
    QColor lit = style.recessLight;
    QColor unlit = lit;
    unlit.setAlpha(0);
    QLinearGradient lip(0, bounds.top(), 0, bounds.bottom());
    lip.setColorAt(0, unlit);
    lip.setColorAt(0.55, unlit);
    lip.setColorAt(1, lit);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(lip), 1));
    painter.drawPath(shape);

    // The shadow inside: a soft dark band under the upper rim.
    painter.setClipPath(shape);
    QColor shadow = style.recessShadow;
    QColor clear = shadow;
    clear.setAlpha(0);
    shadow.setAlpha(150);
    QLinearGradient inner(0, bounds.top(), 0, bounds.top() + std::min(6.0, bounds.height() / 2));
    inner.setColorAt(0, shadow);
    inner.setColorAt(1, clear);
    painter.setPen(QPen(QBrush(inner), 2));
    painter.drawPath(shape);
    painter.restore();
}

QPainterPath logoShape(const QRectF& box)
{
    // The welcome movie's polygon, centred on the origin.
    static const QPointF corners[] = { { -40, -45 }, { -20, -45 }, { 0, 15 }, { 20, -45 }, { 40, -45 }, { 8, 45 }, { -8, 45 } };
    const double scaleX = box.width() / 80;
    const double scaleY = box.height() / 90;
    QPolygonF polygon;
    for (const QPointF& corner : corners)
        polygon << QPointF(box.center().x() + corner.x() * scaleX, box.center().y() + corner.y() * scaleY);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace skins
