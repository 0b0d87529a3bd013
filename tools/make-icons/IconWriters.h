#pragma once

#include "tools/make-icons/IconArt.h"

#include <QImage>
#include <QString>

namespace icons {

// The icon drawn at side x side pixels, straight alpha.
QImage drawPicture(const Icon& icon, int side);

// The icon as an SVG document on its 256-unit canvas.
QString svgDocument(const Icon& icon);

} // namespace icons
