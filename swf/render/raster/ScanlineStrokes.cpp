// The scanline renderer's lines: each line style's stroke outline filled
// by the non-zero rule, so that where a line crosses itself or its pieces
// overlap at a join it is painted once.
#include "swf/render/raster/ScanlineRenderer.h"

#include "swf/render/LineStyles.h"
#include "swf/render/QtConversions.h"
#include "swf/render/raster/Compositing.h"
#include "swf/render/raster/FillPaint.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace swf::raster {

namespace {

FillStyle paintOf(const LineStyle& style)
{
    if (style.hasFill)
        return style.fill;
    FillStyle fill;
    fill.color = style.color;
    return fill;
}

} // namespace

bool ScanlineRenderer::strokeGroup(const ScanlineTarget& target, ScanlineShape& shape, size_t groupIndex,
    const Matrix& toDevice, const Matrix& toRoot, double stageScale, const ColorTransform& color, bool antialias)
{
    const EdgeGroup& group = shape.edges.groups[groupIndex];
    const std::vector<LineStyle>& styles = shape.definition->groups[groupIndex].lines;
    for (const LineEdges& line : group.lines) {
        const LineStyle& style = styles[line.style - 1];
        if (style.hasFill && !FillPaint::handles(style.fill.type))
            return false;
    }
    const double lineScale = lengthScale(toDevice);
    const int bucket = scaleBucket(toDevice);
    for (const LineEdges& line : group.lines) {
        const LineStyle& style = styles[line.style - 1];
        const FillPaint paint(paintOf(style), color, toDevice);
        if (paint.kind() == FillPaint::Kind::Nothing || (paint.kind() == FillPaint::Kind::Solid && paint.color() == 0))
            continue;
        const std::optional<double> pixels = screenWidth(style, toRoot, lineScale, stageScale);
        const StrokeOutline& outline = shape.strokes.at(groupIndex, line, style,
            pixels ? StrokeKey::onScreenOf(toDevice, *pixels) : StrokeKey::inShape(bucket));
        // An outline made on screen lies about the origin.
        const Matrix m = pixels ? Matrix { 1, 0, 0, 1, toDevice.tx, toDevice.ty } : toDevice;

        m_device.resize(outline.points.size() * 2);
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (size_t i = 0; i < outline.points.size(); ++i) {
            const double x = outline.points[i].x, y = outline.points[i].y;
            const double dx = m.a * x + m.c * y + m.tx, dy = m.b * x + m.d * y + m.ty;
            m_device[2 * i] = dx;
            m_device[2 * i + 1] = dy;
            minX = std::min(minX, dx);
            maxX = std::max(maxX, dx);
            minY = std::min(minY, dy);
            maxY = std::max(maxY, dy);
        }
        const int left = int(std::clamp(std::floor(minX), 0.0, double(target.width)));
        const int top = int(std::clamp(std::floor(minY), 0.0, double(target.height)));
        const int right = int(std::clamp(std::ceil(maxX) + 1, 0.0, double(target.width)));
        const int bottom = int(std::clamp(std::ceil(maxY), 0.0, double(target.height)));
        if (left >= right || top >= bottom)
            continue;

        m_coverage.begin(left, top, right - left, bottom - top);
        for (size_t k = 0; k + 1 < outline.starts.size(); ++k) {
            const uint32_t first = outline.starts[k], end = outline.starts[k + 1];
            for (uint32_t p = first; p < end; ++p) {
                const uint32_t q = p + 1 < end ? p + 1 : first;
                m_coverage.addLine(m_device[2 * p], m_device[2 * p + 1], m_device[2 * q], m_device[2 * q + 1], 1.0f);
            }
        }
        m_coverage.sweep(antialias, FillRule::NonZero, [&](int y, int x, int count, const uint8_t* coverage) {
            uint32_t* row = target.pixels + ptrdiff_t(y) * target.stride + x;
            if (paint.kind() == FillPaint::Kind::Solid) {
                blendSolid(row, coverage, count, paint.color());
                return;
            }
            if (m_colors.size() < size_t(count))
                m_colors.resize(size_t(count));
            paint.fetch(x, y, count, m_colors.data());
            blendColors(row, coverage, m_colors.data(), count);
        });
    }
    return true;
}

} // namespace swf::raster
