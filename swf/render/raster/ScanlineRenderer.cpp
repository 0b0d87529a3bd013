#include "swf/render/raster/ScanlineRenderer.h"

#include "swf/format/MorphInterpolation.h"
#include "swf/render/GlyphOutline.h"
#include "swf/render/raster/Compositing.h"
#include "swf/render/raster/FillPaint.h"

#include <algorithm>
#include <cmath>

namespace swf::raster {

namespace {

// Matrices past these are left to QPainter: coordinates under them stay
// far inside the range where doubles place pixels exactly enough.
constexpr double maxStretch = 1e6, maxOffset = 1e9;
constexpr size_t keptWithoutSweep = 256;

bool drawableMatrix(const Matrix& m)
{
    for (const double v : { m.a, m.b, m.c, m.d }) {
        if (!(std::abs(v) <= maxStretch))
            return false;
    }
    return std::abs(m.tx) <= maxOffset && std::abs(m.ty) <= maxOffset;
}

std::unique_ptr<ScanlineShape> makeShape(const std::shared_ptr<const ShapeDefinition>& definition)
{
    auto shape = std::make_unique<ScanlineShape>();
    shape->definition = definition;
    shape->edges = buildShapeEdges(*definition);
    shape->paintable = true;
    for (size_t g = 0; g < shape->edges.groups.size(); ++g) {
        const EdgeGroup& group = shape->edges.groups[g];
        shape->drawableGroups += group.drawable ? 1 : 0;
        for (const FillEdges& fill : group.fills)
            shape->paintable &= FillPaint::handles(definition->groups[g].fills[fill.style - 1].type);
    }
    return shape;
}

} // namespace

ScanlineShape* ScanlineRenderer::shapeFor(const std::shared_ptr<const ShapeDefinition>& definition,
    size_t preparedGroups, const Matrix& toDevice)
{
    if (!definition || !drawableMatrix(toDevice))
        return nullptr;
    auto it = m_shapes.find(definition.get());
    if (it == m_shapes.end())
        it = m_shapes.emplace(definition.get(), makeShape(definition)).first;
    ScanlineShape& shape = *it->second;
    if (!shape.paintable || shape.drawableGroups != preparedGroups)
        return nullptr;
    return &shape;
}

void ScanlineRenderer::fillGroup(const ScanlineTarget& target, ScanlineShape& shape, size_t groupIndex,
    const Matrix& m, const ColorTransform& color, bool antialias)
{
    const EdgeGroup& group = shape.edges.groups[groupIndex];
    if (group.fills.empty())
        return;
    const FlatGroup& flat = shape.flat.at(shape.edges, scaleBucket(m)).groups[groupIndex];

    m_device.resize(flat.points.size() * 2);
    for (size_t i = 0; i < flat.points.size(); ++i) {
        const double x = flat.points[i].x, y = flat.points[i].y;
        m_device[2 * i] = m.a * x + m.c * y + m.tx;
        m_device[2 * i + 1] = m.b * x + m.d * y + m.ty;
    }

    struct Pending {
        const FillEdges* edges;
        FillPaint paint;
        int left, top, right, bottom;
    };
    std::vector<Pending> pending;
    int left = target.width, top = target.height, right = 0, bottom = 0;
    for (const FillEdges& fill : group.fills) {
        FillPaint paint(shape.definition->groups[groupIndex].fills[fill.style - 1], color, m);
        if (paint.kind() == FillPaint::Kind::Nothing
            || (paint.kind() == FillPaint::Kind::Solid && paint.color() == 0))
            continue;
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const uint32_t ref : fill.refs) {
            const uint32_t edge = ref & ~FillEdges::sideBit;
            for (uint32_t p = flat.starts[edge]; p < flat.starts[edge + 1]; ++p) {
                minX = std::min(minX, m_device[2 * p]);
                maxX = std::max(maxX, m_device[2 * p]);
                minY = std::min(minY, m_device[2 * p + 1]);
                maxY = std::max(maxY, m_device[2 * p + 1]);
            }
        }
        Pending p { &fill, std::move(paint), int(std::clamp(std::floor(minX), 0.0, double(target.width))),
            int(std::clamp(std::floor(minY), 0.0, double(target.height))),
            int(std::clamp(std::ceil(maxX) + 1, 0.0, double(target.width))),
            int(std::clamp(std::ceil(maxY), 0.0, double(target.height))) };
        if (p.left >= p.right || p.top >= p.bottom)
            continue;
        left = std::min(left, p.left);
        top = std::min(top, p.top);
        right = std::max(right, p.right);
        bottom = std::max(bottom, p.bottom);
        pending.push_back(std::move(p));
    }
    if (pending.empty())
        return;

    // The fills of a group tile its area, and where two meet their coverage
    // adds up to one. Drawn one over the other, the first would let the
    // background show through the second along the shared edge; summed in a
    // layer first and put over the target once, they leave no seam.
    const bool layered = pending.size() > 1;
    const int layerWidth = right - left;
    if (layered && m_layer.size() < size_t(layerWidth) * size_t(bottom - top))
        m_layer.resize(size_t(layerWidth) * size_t(bottom - top), 0);

    for (const Pending& fill : pending) {
        m_coverage.begin(fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top);
        for (const uint32_t ref : fill.edges->refs) {
            const uint32_t edge = ref & ~FillEdges::sideBit;
            // The fill's own side of the edge decides its winding: +1 where
            // it lies right of the edge (fill1), -1 on the left (fill0).
            const float sign = (ref & FillEdges::sideBit) ? -1.0f : 1.0f;
            for (uint32_t p = flat.starts[edge]; p + 1 < flat.starts[edge + 1]; ++p)
                m_coverage.addLine(m_device[2 * p], m_device[2 * p + 1], m_device[2 * p + 2], m_device[2 * p + 3], sign);
        }
        const FillPaint& paint = fill.paint;
        m_coverage.sweep(antialias, [&](int y, int x, int count, const uint8_t* coverage) {
            uint32_t* row = layered ? m_layer.data() + ptrdiff_t(y - top) * layerWidth + (x - left)
                                    : target.pixels + ptrdiff_t(y) * target.stride + x;
            if (paint.kind() == FillPaint::Kind::Solid) {
                (layered ? addSolid : blendSolid)(row, coverage, count, paint.color());
                return;
            }
            if (m_colors.size() < size_t(count))
                m_colors.resize(size_t(count));
            paint.fetch(x, y, count, m_colors.data());
            (layered ? addColors : blendColors)(row, coverage, m_colors.data(), count);
        });
    }
    if (layered) {
        for (int y = top; y < bottom; ++y)
            blendLayer(target.pixels + ptrdiff_t(y) * target.stride + left,
                m_layer.data() + ptrdiff_t(y - top) * layerWidth, layerWidth);
    }
}

void ScanlineRenderer::forgetUnused()
{
    m_morphs.endFrame();
    m_glyphs.endFrame();
    if (m_shapes.size() <= keptWithoutSweep)
        return;
    std::erase_if(m_shapes, [](const auto& entry) { return entry.second->definition.use_count() == 1; });
}

ScanlineShape* ScanlineRenderer::morphFor(const std::shared_ptr<const MorphShapeDefinition>& morph, uint16_t ratio,
    size_t preparedGroups, const Matrix& toDevice)
{
    if (!morph || !drawableMatrix(toDevice))
        return nullptr;
    ScanlineShape* shape = m_morphs.find(morph.get(), ratio);
    if (!shape)
        shape = &m_morphs.add(morph, ratio, makeShape(std::make_shared<const ShapeDefinition>(morphShapeAt(*morph, ratio))));
    if (!shape->paintable || shape->drawableGroups != preparedGroups)
        return nullptr;
    return shape;
}

bool ScanlineRenderer::fillGlyph(const ScanlineTarget& target, const std::shared_ptr<const FontDefinition>& font,
    size_t glyph, const Matrix& toDevice, Rgba color, bool antialias)
{
    if (!drawableMatrix(toDevice))
        return false;
    if (!font || glyph >= font->glyphs.size())
        return true;
    ScanlineShape* shape = m_glyphs.find(font.get(), uint32_t(glyph));
    if (!shape) {
        auto outline = std::make_shared<ShapeDefinition>();
        outline->groups = { glyphShapeGroup(font->glyphs[glyph]) };
        auto made = makeShape(outline);
        // Filling reads only the style; the glyph's edges are in made->edges.
        if (!m_glyphStyle) {
            auto style = std::make_shared<ShapeDefinition>();
            style->groups.resize(1);
            style->groups[0].fills.resize(1);
            m_glyphStyle = std::move(style);
        }
        made->definition = m_glyphStyle;
        shape = &m_glyphs.add(font, uint32_t(glyph), std::move(made));
    }
    // The style's colour multiplied by nothing: what is added is the colour.
    const ColorTransform paint { 0, 0, 0, 0, double(color.r), double(color.g), double(color.b), double(color.a) };
    fillGroup(target, *shape, 0, toDevice, paint, antialias);
    return true;
}

} // namespace swf::raster
