#pragma once

// The bitmap scene several benchmarks draw: photograph-like pictures of
// 256 x 256 as JPEG bitmaps, each shown through its own rectangle with a
// clipped bitmap fill, turning and scaling every frame; and its floor, the
// same images drawn straight with QPainter under the same matrices.
#include "swf/format/Movie.h"
#include "swf/movie/DisplayList.h"
#include "swf/render/MovieBitmaps.h"
#include "swf/render/ShapeCache.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QImage>

#include <vector>

namespace bench::pictures {

constexpr int side = 256;

// Bitmaps 1..count as JPEG2 tags, and shapes count+1.. showing each through
// its own rectangle, placed in a grid over 550 x 400 on the first frame.
swfbuilder::MovieBuilder pictureMovie(int count, double placedScale);

struct Animated {
    swf::DisplayObject* object;
    double x, y, angle, spin, scale;
};

// `count` of the pictures placed at random over 550 x 400, prepared.
struct Scene {
    explicit Scene(int count);
    swf::Movie movie;
    swf::MovieBitmaps bitmaps;
    swf::ShapeCache shapes;
    swf::DisplayList root;
    std::vector<Animated> animated;
    std::vector<QImage> images;
};

void animate(const std::vector<Animated>& animated, int frame);
void drawFloor(QImage& image, const Scene& scene, const swf::Matrix& stage);

} // namespace bench::pictures
