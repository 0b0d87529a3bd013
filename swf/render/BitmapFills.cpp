#include "swf/render/BitmapFills.h"

#include "swf/render/BitmapSource.h"
#include "swf/render/QtConversions.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace swf {

namespace {

// Shape coordinates are whole twips and bitmap matrices 16.16 fixed point:
// corners this close count as the same point.
constexpr double cornerTolerance = 1.0;

bool isClipped(FillType type)
{
    return type == FillType::ClippedBitmap || type == FillType::NonSmoothedClippedBitmap;
}

bool isHardEdged(FillType type)
{
    return type == FillType::NonSmoothedRepeatingBitmap || type == FillType::NonSmoothedClippedBitmap;
}

QImage fillImage(const FillStyle& fill, const ColorTransform& transform, const BitmapSource& bitmaps)
{
    return transform.isIdentity() ? bitmaps.bitmap(fill.bitmapId) : bitmaps.tinted(fill.bitmapId, transform);
}

bool samePoint(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) <= cornerTolerance && std::abs(a.y() - b.y()) <= cornerTolerance;
}

// Whether the area is one four-cornered outline through the bitmap's
// corners in order, either way round: then the area is the bitmap's own
// rectangle and nothing outside the bitmap shows.
bool isBitmapRectangle(const QPainterPath& area, QSizeF size, const QTransform& matrix)
{
    const int count = area.elementCount();
    if (count < 4 || count > 5)
        return false;
    std::array<QPointF, 4> points;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = area.elementAt(i);
        if ((i == 0) != e.isMoveTo() || (i > 0 && !e.isLineTo()))
            return false;
        if (i < 4)
            points[size_t(i)] = e;
        else if (!samePoint(e, points[0]))
            return false;
    }
    const std::array<QPointF, 4> corners { matrix.map(QPointF(0, 0)), matrix.map(QPointF(size.width(), 0)),
        matrix.map(QPointF(size.width(), size.height())), matrix.map(QPointF(0, size.height())) };
    for (int start = 0; start < 4; ++start) {
        for (int direction : { 1, 3 }) {
            bool all = true;
            for (int i = 0; i < 4 && all; ++i)
                all = samePoint(points[size_t(i)], corners[size_t((start + direction * i) % 4)]);
            if (all)
                return true;
        }
    }
    return false;
}

// A clipped fill over an area that reaches past the bitmap: the bitmap, its
// edge rows and columns stretched outwards and its corner pixels filling
// the corners, all cut to the area. The pieces meet exactly in bitmap
// space and are drawn without anti-aliasing, so no seam shows between them;
// the area's own edge is anti-aliased by the clip.
void paintClamped(QPainter& painter, const QPainterPath& area, const QImage& image, const QTransform& matrix)
{
    const double w = image.width(), h = image.height();
    const QRectF reach = matrix.inverted()
                             .mapRect(area.boundingRect())
                             .united(QRectF(0, 0, w, h))
                             .adjusted(-1, -1, 1, 1);
    painter.setClipPath(area, Qt::IntersectClip);
    painter.setTransform(matrix, true);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const double left = reach.left(), top = reach.top(), right = reach.right(), bottom = reach.bottom();
    struct Piece {
        QRectF target, source;
    };
    const Piece pieces[] = {
        { { left, top, -left, -top }, { 0, 0, 1, 1 } },
        { { w, top, right - w, -top }, { w - 1, 0, 1, 1 } },
        { { left, h, -left, bottom - h }, { 0, h - 1, 1, 1 } },
        { { w, h, right - w, bottom - h }, { w - 1, h - 1, 1, 1 } },
        { { left, 0, -left, h }, { 0, 0, 1, h } },
        { { w, 0, right - w, h }, { w - 1, 0, 1, h } },
        { { 0, top, w, -top }, { 0, 0, w, 1 } },
        { { 0, h, w, bottom - h }, { 0, h - 1, w, 1 } },
        { { 0, 0, w, h }, { 0, 0, w, h } },
    };
    for (const Piece& piece : pieces) {
        if (piece.target.width() > 0 && piece.target.height() > 0)
            painter.drawImage(piece.target, image, piece.source);
    }
}

} // namespace

bool isBitmapFill(FillType type)
{
    switch (type) {
    case FillType::RepeatingBitmap:
    case FillType::ClippedBitmap:
    case FillType::NonSmoothedRepeatingBitmap:
    case FillType::NonSmoothedClippedBitmap:
        return true;
    default:
        return false;
    }
}

QBrush bitmapBrush(const FillStyle& fill, const ColorTransform& transform, const BitmapSource* bitmaps)
{
    if (!bitmaps)
        return Qt::NoBrush;
    const QImage image = fillImage(fill, transform, *bitmaps);
    const QTransform matrix = toQTransform(fill.matrix);
    if (image.isNull() || !matrix.isInvertible())
        return Qt::NoBrush;
    QBrush brush(image);
    brush.setTransform(matrix);
    return brush;
}

void paintBitmapFill(QPainter& painter, const QPainterPath& area, const FillStyle& fill,
    const ColorTransform& transform, const BitmapSource* bitmaps)
{
    if (!bitmaps)
        return;
    const QTransform matrix = toQTransform(fill.matrix);
    if (!matrix.isInvertible())
        return;
    const QImage image = fillImage(fill, transform, *bitmaps);
    if (image.isNull())
        return;

    painter.save();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform)
        && !(isHardEdged(fill.type) && bitmaps->hardEdgedFillsExist());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (!isClipped(fill.type)) {
        QBrush brush(image);
        brush.setTransform(matrix);
        painter.fillPath(area, brush);
    } else if (isBitmapRectangle(area, image.size(), matrix)) {
        painter.setTransform(matrix, true);
        painter.drawImage(QPointF(0, 0), image);
    } else {
        paintClamped(painter, area, image, matrix);
    }
    painter.restore();
}

} // namespace swf
