// The application icon and the movie file icon, each held once as a list of
// layers on a 256-unit square; both the PNG sizes and the SVG are drawn from
// these lists.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include <optional>
#include <vector>

namespace icons {

inline constexpr double canvas = 256;

// A fill running in a straight line from one colour to another.
struct Gradient {
    QPointF from, to;
    QColor first, last;
};

struct Outline {
    QColor color;
    double width;
};

struct Layer {
    QPainterPath shape;
    Gradient fill;
    std::optional<Outline> outline;
};

struct Icon {
    const char* name; // the theme's icon name
    const char* context; // the theme folder: apps or mimetypes
    std::vector<Layer> layers;
};

Icon applicationIcon();
Icon movieFileIcon();

} // namespace icons
