// The sidebar: the bar's material standing upright along the window's left
// edge, a grip across its top and, level with the control bar, a block that
// carries the logo pressed into the material.
#include "tools/make-skins/Shapes.h"
#include "tools/make-skins/SkinArt.h"

#include <QPainter>

namespace skins {

namespace {

// The upright material: lit from the left, as the bar is lit from the top,
// with the outline along the edge that faces the movie.
void paintUpright(QPainter& painter, const QRect& area, const SkinStyle& style)
{
    const double right = SidebarSize.width() - 1;
    QLinearGradient material(0, 0, right, 0);
    material.setColorAt(0, style.bandTop);
    material.setColorAt(0.5, style.bandMiddle);
    material.setColorAt(1, style.bandBottom);
    painter.fillRect(area, material);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), highlightLine(style));
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), style.bandOutline);
}

void paintGrip(QPainter& painter, const SkinStyle& style)
{
    const QRect top = SidebarTop;
    paintUpright(painter, top, style);
    paintRecess(painter, roundedBox(QRectF(12, 6, SidebarSize.width() - 25, 5), 1), style);
}

// The block beside the control bar continues the bar's top line and its
// material, so the two read as one.
void paintBlock(QPainter& painter, const SkinStyle& style)
{
    const QRect block = SidebarBottom;
    painter.fillRect(block, barMaterial(style, block.top()));
    painter.fillRect(QRect(block.left(), block.top(), block.width(), 1), style.bandOutline);
    painter.fillRect(QRect(block.left(), block.top() + 1, block.width(), 1), highlightLine(style));
    painter.fillRect(QRect(block.right(), block.top(), 1, block.height()), style.bandOutline);

    const QRectF emblem(block.center().x() - 13.5, block.top() + 16, 28, 31.5);
    paintRecess(painter, logoShape(emblem), style);
}

} // namespace

QImage drawSidebar(const SkinStyle& style)
{
    QImage image = blankImage(SidebarSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGrip(painter, style);
    paintUpright(painter, SidebarBase, style);
    paintBlock(painter, style);
    return image;
}

} // namespace skins
