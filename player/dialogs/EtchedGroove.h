#pragma once

#include <QPoint>
#include <QRect>

class QPainter;
class QPalette;

namespace vantor {

// An etched groove is a one-pixel line in the colour of button shadows with
// a line in the 3-D highlight colour one pixel below it (horizontal) or
// right of it (vertical, and both for a rounded rectangle). The shadow line
// is drawn last, so it stays whole where the two cross.

// A straight groove from `from` up to, not including, `to`; the two points
// share their x or their y.
void drawEtchedLine(QPainter& painter, const QPalette& palette, QPoint from, QPoint to);

// A rounded-rectangle groove whose shadow outline fills the edge of bounds.
void drawEtchedRoundedRect(QPainter& painter, const QPalette& palette, const QRect& bounds);

} // namespace vantor
