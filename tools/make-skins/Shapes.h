// Drawing steps the pictures of both skins share.
#pragma once

#include "tools/make-skins/SkinStyle.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>

class QPainter;

namespace skins {

// A fully transparent picture to draw on.
QImage blankImage(QSize size);

// A rectangle with its corners rounded by the given share of half its
// shorter side: 1 gives a circle or a capsule.
QPainterPath roundedBox(const QRectF& rect, double roundness);

// A gradient running straight down from top to bottom.
QLinearGradient downward(double top, double bottom, const QColor& first, const QColor& last);

// The bar's material from its top row down: lit from above, darkening
// towards the band's lower edge and on down the console below it.
QLinearGradient barMaterial(const SkinStyle& style, double top);

// The highlight line just under the bar's top outline.
QColor highlightLine(const SkinStyle& style);

// A hollow pressed into the material: darker at the top, where the light
// from above does not reach, with a bright lip along its lower edge.
void paintRecess(QPainter& painter, const QPainterPath& shape, const SkinStyle& style);

// The "V" of the welcome movie's logo, fitted into a box of the same
// proportions (80 wide, 90 high).
QPainterPath logoShape(const QRectF& box);

} // namespace skins
