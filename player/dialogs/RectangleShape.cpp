#include "player/dialogs/RectangleShape.h"

#include <QPainter>

namespace vantor {

RectangleShape::RectangleShape(QPalette::ColorRole borderColour, QWidget* parent)
    : QWidget(parent)
    , m_borderColour(borderColour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RectangleShape::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(m_borderColour));
    painter.setBrush(Qt::NoBrush);
    // An aliased one-pixel pen covers width + 1 columns, so the rectangle
    // drawn is one smaller than the widget.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

} // namespace vantor
