#include "swf/render/raster/BandPainter.h"

#include "swf/render/raster/Compositing.h"
#include "swf/render/raster/GlyphMasks.h"

#include <algorithm>

namespace swf::raster {

void BandPainter::draw(const ScanlineBatch& batch, const ScanlineTarget& target, int bandTop, int bandBottom)
{
    m_hidden = {};
    m_occlusion.build(batch, target, bandTop, bandBottom);
    for (uint32_t g = 0; g < batch.groups.size(); ++g) {
        const RecordedGroup& group = batch.groups[g];
        const int top = std::max(group.top, bandTop), bottom = std::min(group.bottom, bandBottom);
        if (top >= bottom)
            continue;
        if (group.endGlyphMask > group.firstGlyphMask) {
            drawGlyphMasks(batch, group, target, top, bottom);
            continue;
        }
        // The fills of a group tile its area, and where two meet their
        // coverage adds up to one. Drawn one over the other, the first would
        // let the background show through the second along the shared edge;
        // summed in a layer first and put over the target once, they leave
        // no seam.
        const bool layered = group.endFill - group.firstFill > 1;
        const int layerWidth = group.right - group.left;
        if (layered) {
            if (m_layer.size() < size_t(layerWidth) * size_t(bottom - top))
                m_layer.resize(size_t(layerWidth) * size_t(bottom - top), 0);
            m_layerFirst.assign(size_t(bottom - top), layerWidth);
            m_layerEnd.assign(size_t(bottom - top), 0);
        }
        for (uint32_t f = group.firstFill; f < group.endFill; ++f) {
            drawFill(batch, batch.fills[f], group, g, target, top, bottom, layered ? m_layer.data() : nullptr,
                group.left, top, layerWidth);
        }
        if (layered) {
            for (int y = top; y < bottom; ++y) {
                const int first = m_layerFirst[size_t(y - top)], end = m_layerEnd[size_t(y - top)];
                if (first < end) {
                    blendLayer(target.pixels + ptrdiff_t(y) * target.stride + group.left + first,
                        m_layer.data() + ptrdiff_t(y - top) * layerWidth + first, end - first);
                }
            }
        }
    }
}

void BandPainter::drawFill(const ScanlineBatch& batch, const RecordedFill& fill, const RecordedGroup& group,
    uint32_t groupIndex, const ScanlineTarget& target, int bandTop, int bandBottom, uint32_t* layer, int layerLeft,
    int layerTop, int layerWidth)
{
    const int top = std::max(fill.top, bandTop), bottom = std::min(fill.bottom, bandBottom);
    if (top >= bottom)
        return;
    const bool mayBeHidden = m_occlusion.hidesAny(groupIndex);
    if (mayBeHidden && m_occlusion.hidesBox(groupIndex, fill.left, top, fill.right, bottom)) {
        ++m_hidden.fills;
        return;
    }
    m_coverage.beginBand(fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top, bandTop, bandBottom);
    const double* points = batch.points.data();
    for (uint32_t i = fill.firstPolyline; i < fill.endPolyline; ++i) {
        const RecordedPolyline& line = batch.polylines[i];
        if (line.end > line.first)
            m_coverage.addPolyline(points + 2 * size_t(line.first), line.end - line.first, line.sign);
    }
    const FillPaint& paint = fill.paint;
    const bool solid = paint.kind() == FillPaint::Kind::Solid;
    const MaskCoverage* mask = group.mask.get();
    auto paintSpan = [&](int y, int x, int count, const uint8_t* coverage) {
        if (mask) {
            if (m_masked.size() < size_t(count))
                m_masked.resize(size_t(count));
            mask->apply(y, x, count, coverage, m_masked.data());
            coverage = m_masked.data();
        }
        uint32_t* row = target.pixels + ptrdiff_t(y) * target.stride + x;
        if (layer) {
            const size_t layerRow = size_t(y - layerTop);
            row = layer + ptrdiff_t(layerRow) * layerWidth + (x - layerLeft);
            m_layerFirst[layerRow] = std::min(m_layerFirst[layerRow], x - layerLeft);
            m_layerEnd[layerRow] = std::max(m_layerEnd[layerRow], x - layerLeft + count);
        }
        if (solid) {
            if (layer)
                addSolid(row, coverage, count, paint.color());
            else
                blendSolid(row, coverage, count, paint.color());
            return;
        }
        if (!layer && paint.bitmap()) {
            paint.bitmap()->paint(x, y, count, coverage, 0, row);
            return;
        }
        if (m_colors.size() < size_t(count))
            m_colors.resize(size_t(count));
        paint.fetch(x, y, count, m_colors.data());
        if (layer)
            addColors(row, coverage, m_colors.data(), count);
        else
            blendColors(row, coverage, m_colors.data(), count);
    };
    auto paintRun = [&](int y, int x, int count, uint8_t level) {
        if (!layer && solid && !mask) {
            fillSolid(target.pixels + ptrdiff_t(y) * target.stride + x, count, paint.color(), level);
            return;
        }
        if (!layer && !mask && paint.bitmap()) {
            paint.bitmap()->paint(x, y, count, nullptr, level, target.pixels + ptrdiff_t(y) * target.stride + x);
            return;
        }
        if (m_runCoverage.size() < size_t(count))
            m_runCoverage.resize(size_t(count));
        std::fill_n(m_runCoverage.begin(), count, level);
        paintSpan(y, x, count, m_runCoverage.data());
    };
    auto sweepWith = [&](auto&& span, auto&& run) {
        if (fill.endHairline > fill.firstHairline) {
            // Lines one pixel wide: their own coverage rows, through the same spans.
            m_hairlines.beginBand(fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top, bandTop,
                bandBottom, group.antialias);
            for (uint32_t i = fill.firstHairline; i < fill.endHairline; ++i) {
                const RecordedHairline& path = batch.hairlines[i];
                m_hairlines.addPath(points + 2 * size_t(path.first), path.end - path.first, path.startReach,
                    path.endReach, path.closed);
            }
            m_hairlines.sweep(span);
        } else if (paint.kind() == FillPaint::Kind::Gradient) {
            // A gradient is fetched and blended the same way inside an outline
            // as along it: a row in one span sets it up once, rather than three
            // times for the run and the edges on either side.
            m_coverage.sweep(group.antialias, group.rule, span);
        } else {
            m_coverage.sweepRuns(group.antialias, group.rule, span, run);
        }
    };
    if (!mayBeHidden) {
        sweepWith(paintSpan, paintRun);
        return;
    }
    // Only the pieces no later group hides.
    auto span = [&](int y, int x, int count, const uint8_t* coverage) {
        m_hidden.pixels += size_t(count);
        m_occlusion.forVisible(groupIndex, y, x, count, [&](int from, int n) {
            m_hidden.pixels -= size_t(n);
            paintSpan(y, from, n, coverage + (from - x));
        });
    };
    auto run = [&](int y, int x, int count, uint8_t level) {
        m_hidden.pixels += size_t(count);
        m_occlusion.forVisible(groupIndex, y, x, count, [&](int from, int n) {
            m_hidden.pixels -= size_t(n);
            paintRun(y, from, n, level);
        });
    };
    sweepWith(span, run);
}

} // namespace swf::raster
