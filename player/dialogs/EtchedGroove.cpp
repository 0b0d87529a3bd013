/*
 * Paints etched grooves. Each function draws a highlight copy offset one pixel down or right, then
 * draws the shadow line or outline over it. Both run inside save and restore with antialiasing
 * off, so the lines land on whole pixels.
 */
#include "player/dialogs/EtchedGroove.h"

#include <QPainter>
#include <QPalette>

namespace vantor {

namespace {

// The corner radius of the rounded groove, in pixels.
constexpr int CornerRadius = 6;

// The last pixel before `to` on the way from `from`.
QPoint lastBefore(QPoint from, QPoint to)
{
    // Steps one pixel back from `to` along the line: from (0,5) to (10,5) gives (9,5), and from
    // (10,5) to (0,5) gives (1,5).
    if (from.y() == to.y())
        return { to.x() > from.x() ? to.x() - 1 : to.x() + 1, to.y() };
    return { to.x(), to.y() > from.y() ? to.y() - 1 : to.y() + 1 };
}

} // namespace

void drawEtchedLine(QPainter& painter, const QPalette& palette, QPoint from, QPoint to)
{
    // A diagonal or zero-length request draws nothing.
    if (from == to || (from.x() != to.x() && from.y() != to.y()))
        return;
    const QPoint last = lastBefore(from, to);
    const QPoint offset = from.y() == to.y() ? QPoint(0, 1) : QPoint(1, 0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(from + offset, last + offset);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(from, last);
    painter.restore();
}

void drawEtchedRoundedRect(QPainter& painter, const QPalette& palette, const QRect& bounds)
{
    // Below 2 pixels, the shrunken outline would be empty or inverted.
    if (bounds.width() < 2 || bounds.height() < 2)
        return;
    // An aliased one-pixel pen covers width + 1 columns.
    const QRect outline = bounds.adjusted(0, 0, -1, -1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette.color(QPalette::Light));
    // The highlight is moved one pixel right and down, so it shows along the shadow's far side.
    painter.drawRoundedRect(outline.translated(1, 1), CornerRadius, CornerRadius);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawRoundedRect(outline, CornerRadius, CornerRadius);
    painter.restore();
}

} // namespace vantor
