// The transport buttons: a cap with a glyph. A released cap stands out of
// its socket with a shadow and a gloss; a pressed one sinks a pixel, loses
// them, darkens and lights its glyph.
#include "tools/make-skins/ButtonGeometry.h"
#include "tools/make-skins/Shapes.h"
#include "tools/make-skins/SkinArt.h"

#include <QPainter>

#include <cmath>

namespace skins {

namespace {

QPainterPath triangle(double left, double top, double width, double height, bool pointsRight)
{
    const double base = pointsRight ? left : left + width;
    const double tip = pointsRight ? left + width : left;
    QPainterPath path;
    path.moveTo(base, top);
    path.lineTo(tip, top + height / 2);
    path.lineTo(base, top + height);
    path.closeSubpath();
    return path;
}

// The glyph, sized by the cap's diameter and snapped to whole pixels so that
// its straight edges stay crisp.
QPainterPath glyphPath(Glyph glyph, const QRectF& cap)
{
    const double size = cap.height();
    const QPointF centre = cap.center();
    auto snapped = [](double value) { return std::round(value); };
    QPainterPath path;
    switch (glyph) {
    case Glyph::PlayPause: {
        // "Play" and "pause" in one: a triangle followed by two bars.
        const double height = snapped(size * 0.34);
        const double triangleWidth = snapped(height * 0.8);
        const double bar = snapped(height * 0.25);
        const double gap = snapped(height * 0.2);
        const double width = triangleWidth + gap + bar + gap + bar;
        const double left = snapped(centre.x() - width / 2);
        const double top = snapped(centre.y() - height / 2);
        path.addPath(triangle(left, top, triangleWidth, height, true));
        path.addRect(QRectF(left + triangleWidth + gap, top, bar, height));
        path.addRect(QRectF(left + triangleWidth + 2 * gap + bar, top, bar, height));
        break;
    }
    case Glyph::Stop: {
        const double side = snapped(size * 0.32);
        const QRectF square(snapped(centre.x() - side / 2), snapped(centre.y() - side / 2), side, side);
        path.addRoundedRect(square, 1, 1);
        break;
    }
    case Glyph::Rewind:
    case Glyph::FastForward: {
        // Two triangles, the second starting at the first one's tip.
        const bool right = glyph == Glyph::FastForward;
        const double height = snapped(size * 0.44);
        const double half = snapped(height * 0.62);
        const double left = snapped(centre.x() - half);
        const double top = snapped(centre.y() - height / 2);
        path.addPath(triangle(left, top, half, height, right));
        path.addPath(triangle(left + half, top, half, height, right));
        break;
    }
    }
    return path;
}

void paintCap(QPainter& painter, const QRectF& cap, const ButtonColors& colors, double roundness, bool pressed)
{
    if (!pressed)
        painter.fillPath(roundedBox(cap.translated(0, 1), roundness), QColor(0, 0, 0, 70));
    painter.fillPath(roundedBox(cap, roundness), colors.rim);

    const QRectF face = cap.adjusted(1, 1, -1, -1);
    const QPainterPath facePath = roundedBox(face, roundness);
    const QColor top = pressed ? colors.pressedTop : colors.top;
    const QColor bottom = pressed ? colors.pressedBottom : colors.bottom;
    painter.fillPath(facePath, downward(face.top(), face.bottom(), top, bottom));

    painter.save();
    painter.setClipPath(facePath);
    if (!pressed && colors.gloss > 0) {
        // The gloss: a bright lens over the upper half, fading downwards.
        const QRectF lens(face.left() + face.width() * 0.12, face.top() + 0.5, face.width() * 0.76, face.height() * 0.5);
        QLinearGradient shine(0, lens.top(), 0, lens.bottom());
        shine.setColorAt(0, QColor(255, 255, 255, int(255 * colors.gloss)));
        shine.setColorAt(1, QColor(255, 255, 255, int(40 * colors.gloss)));
        painter.fillPath(roundedBox(lens, roundness), shine);
    }
    // A pressed cap is shaded by its socket's rim along the top.
    if (pressed) {
        QLinearGradient shade(0, face.top(), 0, face.top() + 5);
        shade.setColorAt(0, QColor(0, 0, 0, 90));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(face, shade);
    }
    painter.restore();
}

} // namespace

QImage drawButton(const SkinStyle& style, const ButtonPlace& button, bool pressed)
{
    QImage image = blankImage(button.size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const ButtonColors& colors = button.main ? style.mainButton : style.button;
    const QRectF cap = capRect(button.size, pressed);
    paintCap(painter, cap, colors, style.roundness, pressed);

    const QPainterPath glyph = glyphPath(button.glyph, cap);
    // The glyph's edge one row lower: a dark glyph on a light cap looks
    // engraved with a bright edge, a light glyph on a dark cap casts a shadow.
    const QColor ink = pressed ? colors.pressedGlyph : colors.glyph;
    const QColor edge = ink.lightness() > 128 ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 120);
    painter.fillPath(glyph.translated(0, 1), edge);
    painter.fillPath(glyph, ink);
    return image;
}

} // namespace skins
