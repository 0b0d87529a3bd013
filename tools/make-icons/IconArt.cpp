/*
 * Builds the two icons as layer lists on the 256-unit canvas, painted in list order so later
 * layers lie on top. Both place the same gradient-filled logo with logoLayer inside a box from
 * logoBox. The application icon puts it between a rounded tile and a translucent sheen, and the
 * movie file icon puts it on a sheet with a folded corner.
 */
#include "tools/make-icons/IconArt.h"

#include "tools/make-skins/Shapes.h"

namespace icons {

namespace {

// The welcome movie's "V" in its blue, lighter on the left, with the white
// outline of the about box's logo.
Layer logoLayer(const QRectF& box, double outline)
{
    // Both end points sit at y 0, so the blue changes only from left to right across the logo's
    // box.
    Gradient blue { { box.left(), 0 }, { box.right(), 0 }, QColor(40, 90, 170), QColor(20, 40, 100) };
    return Layer { skins::logoShape(box), blue, Outline { Qt::white, outline } };
}

QRectF logoBox(QPointF centre, double height)
{
    // Keeps an 80:90 width-to-height ratio: a height of 176 gives a width of about 156.4, so
    // centred at x 128 the box starts near x 49.8.
    const double width = height * 80 / 90;
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

} // namespace

Icon applicationIcon()
{
    QPainterPath tile;
    // Inset 12 units on every side, so the tile spans 12 to 244 on both axes.
    tile.addRoundedRect(QRectF(12, 12, 232, 232), 44, 44);
    Gradient light { { 0, 12 }, { 0, 244 }, QColor(250, 252, 255), QColor(196, 212, 232) };
    // Fades from alpha 150 to clear by y 120; as the last layer it also lightens the logo's top.
    Gradient sheen { { 0, 12 }, { 0, 120 }, QColor(255, 255, 255, 150), QColor(255, 255, 255, 0) };
    QPainterPath upper;
    upper.addRoundedRect(QRectF(20, 20, 216, 100), 36, 36);
    return Icon { "vantor", "apps",
        {
            Layer { tile, light, Outline { QColor(70, 95, 135), 6 } },
            logoLayer(logoBox({ 128, 130 }, 176), 9),
            Layer { upper, sheen, std::nullopt },
        } };
}

Icon movieFileIcon()
{
    // A sheet with its upper right corner folded over.
    const double left = 40, right = 216, top = 16, bottom = 240, fold = 52;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    // The top edge stops `fold` short of the right edge (216 - 52 = 164), where the corner
    // triangle starts.
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    QPainterPath corner;
    corner.moveTo(right - fold, top);
    corner.lineTo(right - fold, top + fold);
    corner.lineTo(right, top + fold);
    corner.closeSubpath();
    const QColor edge(120, 135, 158);
    return Icon { "application-vnd.adobe.flash.movie", "mimetypes",
        {
            Layer { sheet, Gradient { { 0, top }, { 0, bottom }, QColor(255, 255, 255), QColor(226, 233, 242) },
                Outline { edge, 7 } },
            Layer { corner, Gradient { { right - fold, top + fold }, { right, top }, QColor(200, 212, 228), QColor(246, 249, 252) },
                Outline { edge, 7 } },
            logoLayer(logoBox({ 128, 148 }, 124), 7),
        } };
}

} // namespace icons
