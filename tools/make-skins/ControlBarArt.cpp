// The control bar: a band of material across the top 40 rows, with a rounded
// console hanging below it on the left that carries play and stop, and a
// seek groove from the rewind button to the fast-forward button holding the
// time display.
#include "tools/make-skins/ButtonGeometry.h"
#include "tools/make-skins/Shapes.h"
#include "tools/make-skins/SkinArt.h"

#include <QPainter>

#include <algorithm>

namespace skins {

namespace {

constexpr double BandHeight = 40;
// The console under play and stop: its width and how far down it reaches.
constexpr double ConsoleWidth = 92;
constexpr double ConsoleBottom = 60;
// The round inside corner where the console meets the band's lower edge.
constexpr double FilletRadius = 6;

// The band with its console, shrunk by `inset` along its top and lower
// edges; its left and right ends are the window's edges and stay put.
QPainterPath barOutline(double inset, double roundness)
{
    const double corner = 6 + 16 * roundness - inset;
    QPainterPath band;
    band.addRect(QRectF(0, inset, ControlBarSize.width(), BandHeight - 2 * inset));
    QPainterPath console;
    // The console's top corners lie above the picture: only its lower
    // corners show.
    console.addRoundedRect(QRectF(0, -corner, ConsoleWidth - inset, ConsoleBottom - inset + corner), corner, corner);

    const double filletTop = BandHeight - inset;
    const double filletLeft = ConsoleWidth - inset;
    const double radius = FilletRadius + inset;
    QPainterPath fillet;
    fillet.addRect(QRectF(filletLeft, filletTop, radius, radius));
    QPainterPath hollow;
    hollow.addEllipse(QPointF(filletLeft + radius, filletTop + radius), radius, radius);
    QPainterPath below;
    below.addRect(QRectF(0, inset, ControlBarSize.width(), ControlBarSize.height()));
    return band.united(console).united(fillet.subtracted(hollow)).intersected(below);
}

void paintMaterial(QPainter& painter, const SkinStyle& style)
{
    painter.fillPath(barOutline(0, style.roundness), style.bandOutline);

    painter.fillPath(barOutline(1, style.roundness), barMaterial(style, 0));
    painter.fillRect(QRectF(0, 1, ControlBarSize.width(), 1), highlightLine(style));
}

// The time display: a framed light well exactly under the position fill at
// its widest, which is the time label's width.
void paintTimeWell(QPainter& painter, const SkinStyle& style)
{
    const QRectF inner(ProgressLeft, ProgressTop, MiddlePiece.width() + 4, ProgressSize.height());
    painter.fillPath(roundedBox(inner.adjusted(-1, -1, 1, 1), 0.25), style.wellFrame);
    painter.fillRect(inner, downward(inner.top(), inner.bottom(), style.wellTop, style.wellBottom));
    painter.fillRect(QRectF(inner.left(), inner.top(), inner.width(), 1), QColor(0, 0, 0, 28));
}

} // namespace

QImage drawControlBar(const SkinStyle& style)
{
    QImage image = blankImage(ControlBarSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintMaterial(painter, style);

    for (const ButtonPlace* button : { &PlayButton, &StopButton })
        paintRecess(painter, roundedBox(socketRect(*button), style.roundness), style);

    // One groove holds rewind, the time display and fast-forward. Its right
    // end stops short of the window's edge.
    const QRectF rewind = socketRect(RewindButton);
    const QRectF forward = socketRect(FastForwardButton);
    const QRectF groove(rewind.left(), rewind.top(), std::min(forward.right(), ControlBarSize.width() - 0.5) - rewind.left(), rewind.height());
    paintRecess(painter, roundedBox(groove, style.roundness), style);

    paintTimeWell(painter, style);
    return image;
}

QImage drawProgress(const SkinStyle& style)
{
    // Opaque, because the player lays it over the button face, not over
    // the well; a light fill keeps the black time readable.
    QImage image(ProgressSize, QImage::Format_ARGB32_Premultiplied);
    const int width = ProgressSize.width();
    const int height = ProgressSize.height();
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width, height), downward(0, height, style.fillTop, style.fillBottom));
    painter.fillRect(QRect(0, 0, width, 1), style.fillTop.lighter(108));
    painter.fillRect(QRect(0, height - 1, width, 1), style.fillEdge);

    // A soft sheen on the upper half.
    QLinearGradient sheen(0, 1, 0, height / 2.0);
    sheen.setColorAt(0, QColor(255, 255, 255, 110));
    sheen.setColorAt(1, QColor(255, 255, 255, 10));
    painter.fillRect(QRectF(0, 1, width, height / 2.0 - 1), sheen);
    return image;
}

} // namespace skins
