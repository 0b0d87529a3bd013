#pragma once

#include "swf/format/ShapeDefinition.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include <optional>
#include <vector>

namespace swf {

class BitmapSource;

struct PreparedFill {
    QPainterPath path;
    FillStyle style; // kept to rebuild the brush under a colour transform
    QBrush brush; // with no colour transform
};

struct PreparedLine {
    QPainterPath path;
    LineStyle style;
    QPen pen; // in shape twips, with no colour transform
    // The area the pen covers, in shape twips, made on first use: filling
    // it costs less than stroking the path again every frame.
    std::optional<QPainterPath> outline;
};

// One style group: its fills are drawn first, then its lines.
struct PreparedGroup {
    std::vector<PreparedFill> fills;
    std::vector<PreparedLine> lines;
};

// A shape definition turned into what QPainter draws: built once per
// definition, then drawn under any matrix and colour transform. Styles with
// nothing to draw are left out.
struct PreparedShape {
    std::vector<PreparedGroup> groups;
    // What the paths cover in twips, scaling lines included. Taken from the
    // paths rather than the file's bounds, which a careless tool can get wrong.
    QRectF bounds;
    // The widest line whose width does not follow the object's scale, in
    // stage twips; it can reach past the bounds.
    double widestNonScalingLine = 0;
    // The union of all fill areas, made on first use as a mask.
    std::optional<QPainterPath> maskOutline;
};

PreparedShape prepareShape(const ShapeDefinition& definition, const BitmapSource* bitmaps);

// The area the shape covers when it is a mask: the union of its fills, in
// twips. Lines never mask.
const QPainterPath& maskOutline(PreparedShape& shape);

} // namespace swf
