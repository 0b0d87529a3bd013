#pragma once

#include "swf/format/FontDefinition.h"
#include "swf/format/MorphShapeDefinition.h"
#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/BandPainter.h"
#include "swf/render/raster/BandWorker.h"
#include "swf/render/raster/FillContext.h"
#include "swf/render/raster/Flattening.h"
#include "swf/render/raster/GlyphMasks.h"
#include "swf/render/raster/GradientTable.h"
#include "swf/render/raster/ScanlineBatch.h"
#include "swf/render/raster/MadeShapeCache.h"
#include "swf/render/raster/ShapeEdges.h"
#include "swf/render/raster/StrokeOutlines.h"

#include <QList>
#include <QPolygonF>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace swf::raster {

// The pixels a glyph's outline reaches into, as whole columns
// [left, right) and rows [top, bottom) of the target (unclipped).
struct GlyphReach {
    double left, top, right, bottom;
    bool meets(const GlyphReach& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// A shape as the scanline renderer draws it: its edges, and their
// flattened forms by scale.
struct ScanlineShape {
    // What the edges' style indices name: the definition itself, or the
    // styles alone of one read from a file, whose records are not kept.
    std::shared_ptr<const ShapeDefinition> definition;
    std::shared_ptr<const void> key; // keeps the key's address from being reused
    ShapeEdges edges;
    FlatShapeCache flat;
    bool paintable = false; // every fill is one FillPaint handles
    bool strokable = false; // and so is every line's paint
    size_t drawableGroups = 0;
    StrokeCache strokes;
};

// Fills shapes straight into the target's memory: edges flattened for the
// scale, coverage accumulated per fill style, spans composited in style
// order; lines filled as stroke outlines over their group's fills.
class ScanlineRenderer {
public:
    // The shape's edges if this renderer can fill it under the matrix; null
    // when QPainter should draw it. Where it cannot stroke every line
    // (strokable), QPainter draws those lines between the fills, from a
    // prepared shape whose groups must line up with the drawable ones.
    ScanlineShape* shapeFor(const std::shared_ptr<const ShapeDefinition>& definition, const Matrix& toDevice);

    // Fills every fill style of one group (an index into the definition's),
    // finding bitmaps and the masks through the context. The bitmap source is
    // read only during the call; the mask is kept until the fills are drawn.
    // The fills are recorded and drawn at the next flush, in order.
    void fillGroup(const ScanlineTarget& target, ScanlineShape& shape, size_t group, const Matrix& toDevice,
        const ColorTransform& color, bool antialias, const FillContext& context = {});

    // Draws what was recorded: called before anything else draws into the
    // target and when the frame is done. A batch large enough is drawn as
    // two bands of rows at once, the lower one on a thread of this renderer.
    void flush();

    // Whether a flush may use the second thread, and the least work (about
    // a pixel each) worth handing it; for tests of the bands.
    void setParallel(bool parallel, size_t minimumWork = defaultMinimumParallelWork)
    {
        m_parallel = parallel;
        m_minimumParallelWork = minimumWork;
    }
    static constexpr size_t defaultMinimumParallelWork = 32 * 1024;

    // What the next flush will draw.
    const ScanlineBatch& recorded() const { return m_batch; }

    // Strokes every line style of one group, in style order, over its fills
    // (filled non-zero with the line's paint). False, with nothing drawn,
    // when a line has a paint this renderer lacks: QPainter then draws the
    // group's lines. toRoot (the object's matrix to its stage) and the
    // stage's length scale decide which lines keep a fixed width on screen.
    bool strokeGroup(const ScanlineTarget& target, ScanlineShape& shape, size_t group, const Matrix& toDevice,
        const Matrix& toRoot, double stageScale, const ColorTransform& color, bool antialias,
        const FillContext& context = {});

    // Drops the shapes whose definitions nothing else holds any more; called
    // once a frame.
    void forgetUnused();

    size_t size() const { return m_shapes.size(); }

    // Morphs and glyphs: shapes made from a morph at a ratio or a font's
    // glyph, cached apart from the movie's definitions.
    //
    // The morph's edges at the ratio, on the terms of shapeFor().
    ScanlineShape* morphFor(
        const std::shared_ptr<const MorphShapeDefinition>& morph, uint16_t ratio, const Matrix& toDevice);
    // Fills a glyph of the font (in its EM units, placed by toDevice) with
    // one colour. False when the matrix is past what this renderer places
    // and QPainter should draw the glyph; a glyph the font lacks, or an
    // empty one, draws nothing. Glyphs filled one after another in one
    // colour join one recorded fill as long as no two of them reach a
    // common pixel, so a line of text is set up and swept once; a glyph
    // that shares a pixel with one already in the fill starts another, and
    // goes over it as it would drawn alone.
    bool fillGlyph(const ScanlineTarget& target, const std::shared_ptr<const FontDefinition>& font, size_t glyph,
        const Matrix& toDevice, Rgba color, bool antialias);
    const MadeShapeCache& morphs() const { return m_morphs; }
    const MadeShapeCache& glyphs() const { return m_glyphs; }
    // Anti-aliased glyphs drawn again under the same linear part are blended
    // from coverage masks; without them (for tests and benchmarks) every
    // glyph is filled from its edges.
    void setGlyphMasks(bool enabled) { m_useGlyphMasks = enabled; }
    const GlyphMaskCache& glyphMasks() const { return m_glyphMasks; }

    // Outlines made elsewhere (text fields' glyphs and boxes, glyphs under a
    // mask): polygons already in target pixels, filled in one colour by the
    // rule through the mask (null: everything shows) as one recorded fill.
    // False, with nothing recorded, when a point lies past the range this
    // renderer places exactly; the caller then draws them another way.
    bool fillPolygons(const ScanlineTarget& target, const QList<QPolygonF>& polygons, FillRule rule, Rgba color,
        bool antialias, const std::shared_ptr<const MaskCoverage>& mask = nullptr);
    // How far from the origin fillPolygons() takes a point: doubles then
    // still place it within a small share of a pixel.
    static constexpr double maxPolygonCoordinate = 1e9;

private:
    // Makes the batch the target's, drawing what it holds first when it is
    // another target's or full.
    void recordInto(const ScanlineTarget& target);
    // The row that splits the batch's work in two halves.
    int balancedSplit();
    // A line drawn one pixel wide, recorded as its paths (HairlineRaster).
    void recordHairline(const ScanlineTarget& target, const LineEdges& line, const LineStyle& style,
        const Matrix& toDevice, FillPaint&& paint, bool antialias, const FillContext& context);
    // The cached edges of a font's glyph, made on a miss.
    ScanlineShape& glyphShape(const std::shared_ptr<const FontDefinition>& font, size_t glyph);
    // Whether a glyph reaching over the pixels of `reach` may join the run's
    // open fill; false when another is due.
    bool joinsRun(const GlyphReach& reach, Rgba color, bool antialias) const;
    // Records the glyph as its mask, building the mask when it is due;
    // false when the glyph is to be filled from its edges instead.
    bool fillGlyphMask(const ScanlineTarget& target, const std::shared_ptr<const FontDefinition>& font, size_t glyph,
        const FillEdges& edges, const FlatGroup& flat, const Matrix& toDevice, Rgba color);

    // As many morphs as the QPainter renderer keeps prepared; a glyph is
    // small, and text shows many of them.
    MadeShapeCache m_morphs { { 512, 262144 } };
    MadeShapeCache m_glyphs { { 8192, 524288 } };
    // Enough for a few thousand small glyphs at every step.
    GlyphMaskCache m_glyphMasks { { 16384, size_t(4) << 20 } };
    bool m_useGlyphMasks = true;
    std::vector<double> m_maskPoints; // a glyph's points placed for its mask
    std::vector<RecordedPolyline> m_maskPolylines;
    // What every glyph is filled with: its colour comes in as a transform.
    std::shared_ptr<const ShapeDefinition> m_glyphStyle;

    // The fill that glyphs of one colour are joining: the batch's last fill
    // and group while open. Anything else recorded, and every flush, closes
    // it. A run of masks is a group of glyph masks instead.
    struct GlyphRun {
        bool open = false;
        bool masks = false;
        Rgba color;
        bool antialias = false;
        GlyphReach bounds; // of every glyph in the fill
        std::vector<GlyphReach> glyphs;
    };
    GlyphRun m_run;

    std::unordered_map<const ShapeDefinition*, std::unique_ptr<ScanlineShape>> m_shapes;
    GradientTableCache m_gradients;
    ScanlineBatch m_batch;
    ScanlineTarget m_target; // the batch's
    size_t m_work = 0; // the batch's, in about pixels
    std::vector<int64_t> m_rowWork;
    BandPainter m_painters[2]; // upper band, lower band
    bool m_parallel = true;
    size_t m_minimumParallelWork = defaultMinimumParallelWork;
    std::unique_ptr<BandWorker> m_worker; // started at the first batch worth two bands
};

} // namespace swf::raster
