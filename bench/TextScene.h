#pragma once

// The static text scene several benchmarks draw: 2,000 glyphs of an
// embedded font (40 lines of 50 glyphs, curved outlines, some with holes),
// the lines sliding every frame, and its floor: each glyph's outline filled
// straight with QPainter. The same text also comes as text fields.
#include "swf/format/TextDefinition.h"
#include "swf/movie/DisplayList.h"
#include "swf/movie/EditTextObject.h"
#include "swf/render/ShapeCache.h"

#include <QImage>

#include <memory>
#include <vector>

namespace bench::text {

constexpr int lines = 40, glyphsPerLine = 50;

struct Line {
    swf::DisplayObject* object;
    std::shared_ptr<const swf::TextDefinition> text;
    double phase;
};

struct Scene {
    swf::DisplayList root;
    std::vector<Line> lines;
    swf::ShapeCache shapes;
};

// Lines of 9-pixel glyphs, 10 pixels apart, from the top left.
void buildScene(Scene& scene);
void animate(Scene& scene, int frame);
void drawFloor(QImage& image, Scene& scene, const swf::Matrix& stage);

// The same lines as text fields of the font: 40 of 50 glyphs, each with a
// border and background, sliding as the lines do; with `selections`, every
// fifth field has ten characters selected.
struct FieldScene {
    swf::DisplayList root;
    std::vector<std::pair<swf::EditTextObject*, double>> fields; // and their phases
    swf::ShapeCache shapes;
};

void buildFieldScene(FieldScene& scene, bool selections);
void animate(FieldScene& scene, int frame);

} // namespace bench::text
