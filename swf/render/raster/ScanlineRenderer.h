#pragma once

#include "swf/format/FontDefinition.h"
#include "swf/format/MorphShapeDefinition.h"
#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/CoverageAccumulator.h"
#include "swf/render/raster/Flattening.h"
#include "swf/render/raster/MadeShapeCache.h"
#include "swf/render/raster/ShapeEdges.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace swf::raster {

// Premultiplied ARGB32 pixels to draw into.
struct ScanlineTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    ptrdiff_t stride = 0; // in pixels
};

// A shape as the scanline renderer draws it: its edges, and their
// flattened forms by scale.
struct ScanlineShape {
    std::shared_ptr<const ShapeDefinition> definition; // keeps the key's address from being reused
    ShapeEdges edges;
    FlatShapeCache flat;
    bool paintable = false; // every fill is one FillPaint handles
    size_t drawableGroups = 0;
};

// Fills shapes straight into the target's memory: edges flattened for the
// scale, coverage accumulated per fill style, spans composited in style
// order. Lines, bitmaps, masks and the rest stay with QPainter.
class ScanlineRenderer {
public:
    // The shape's edges if this renderer can fill it under the matrix and
    // its drawable groups line up with the prepared shape's (so the prepared
    // lines can be drawn between them); null when QPainter should draw it.
    ScanlineShape* shapeFor(const std::shared_ptr<const ShapeDefinition>& definition, size_t preparedGroups,
        const Matrix& toDevice);

    // Fills every fill style of one group (an index into the definition's).
    void fillGroup(const ScanlineTarget& target, ScanlineShape& shape, size_t group, const Matrix& toDevice,
        const ColorTransform& color, bool antialias);

    // Drops the shapes whose definitions nothing else holds any more; called
    // once a frame.
    void forgetUnused();

    size_t size() const { return m_shapes.size(); }

    // Morphs and glyphs: shapes made from a morph at a ratio or a font's
    // glyph, cached apart from the movie's definitions.
    //
    // The morph's edges at the ratio, on the terms of shapeFor().
    ScanlineShape* morphFor(const std::shared_ptr<const MorphShapeDefinition>& morph, uint16_t ratio,
        size_t preparedGroups, const Matrix& toDevice);
    // Fills a glyph of the font (in its EM units, placed by toDevice) with
    // one colour. False when the matrix is past what this renderer places
    // and QPainter should draw the glyph; a glyph the font lacks, or an
    // empty one, draws nothing.
    bool fillGlyph(const ScanlineTarget& target, const std::shared_ptr<const FontDefinition>& font, size_t glyph,
        const Matrix& toDevice, Rgba color, bool antialias);
    const MadeShapeCache& morphs() const { return m_morphs; }
    const MadeShapeCache& glyphs() const { return m_glyphs; }

private:
    // As many morphs as the QPainter renderer keeps prepared; a glyph is
    // small, and text shows many of them.
    MadeShapeCache m_morphs { { 512, 262144 } };
    MadeShapeCache m_glyphs { { 8192, 524288 } };
    // What every glyph is filled with: its colour comes in as a transform.
    std::shared_ptr<const ShapeDefinition> m_glyphStyle;

    std::unordered_map<const ShapeDefinition*, std::unique_ptr<ScanlineShape>> m_shapes;
    CoverageAccumulator m_coverage;
    std::vector<double> m_device; // one group's points in target pixels, x and y interleaved
    std::vector<uint32_t> m_colors; // one span's paint
    std::vector<uint32_t> m_layer; // a group's fills summed, kept all zero between groups
};

} // namespace swf::raster
