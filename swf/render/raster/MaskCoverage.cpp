#include "swf/render/raster/MaskCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace swf::raster {

namespace {

uint8_t product(uint32_t a, uint32_t b)
{
    return uint8_t((a * b + 127) / 255);
}

} // namespace

std::shared_ptr<const MaskCoverage> MaskCoverage::fromArea(const QPainterPath& area, int frameWidth,
    int frameHeight, bool antialias, CoverageAccumulator& cells)
{
    auto mask = std::make_shared<MaskCoverage>();
    const QRectF bounds = area.boundingRect();
    // A pixel beyond each side holds what anti-aliasing adds at the edges.
    const double left = std::clamp(std::floor(bounds.left()) - 1, 0.0, double(frameWidth));
    const double top = std::clamp(std::floor(bounds.top()) - 1, 0.0, double(frameHeight));
    const double right = std::clamp(std::ceil(bounds.right()) + 1, 0.0, double(frameWidth));
    const double bottom = std::clamp(std::ceil(bounds.bottom()) + 1, 0.0, double(frameHeight));
    if (area.isEmpty() || !(left < right) || !(top < bottom))
        return mask;
    mask->m_left = int(left);
    mask->m_top = int(top);
    mask->m_width = int(right) - mask->m_left;
    mask->m_height = int(bottom) - mask->m_top;
    mask->m_levels.assign(size_t(mask->m_width) * size_t(mask->m_height), 0);

    cells.begin(mask->m_left, mask->m_top, mask->m_width, mask->m_height);
    for (const QPolygonF& outline : area.toSubpathPolygons()) {
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF& from = outline[i];
            const QPointF& to = outline[(i + 1) % outline.size()];
            cells.addLine(from.x(), from.y(), to.x(), to.y(), 1);
        }
    }
    const FillRule rule = area.fillRule() == Qt::WindingFill ? FillRule::NonZero : FillRule::EvenOdd;
    cells.sweep(antialias, rule, [&](int y, int x, int count, const uint8_t* coverage) {
        std::memcpy(mask->m_levels.data() + size_t(y - mask->m_top) * size_t(mask->m_width) + size_t(x - mask->m_left),
            coverage, size_t(count));
    });
    return mask;
}

std::shared_ptr<const MaskCoverage> MaskCoverage::intersection(const MaskCoverage& a, const MaskCoverage& b)
{
    auto mask = std::make_shared<MaskCoverage>();
    int left = a.left(), top = a.top(), right = a.right(), bottom = a.bottom();
    b.clip(left, top, right, bottom);
    if (left >= right || top >= bottom)
        return mask;
    mask->m_left = left;
    mask->m_top = top;
    mask->m_width = right - left;
    mask->m_height = bottom - top;
    mask->m_levels.resize(size_t(mask->m_width) * size_t(mask->m_height));
    for (int y = top; y < bottom; ++y) {
        const uint8_t* fromA = a.m_levels.data() + size_t(y - a.m_top) * size_t(a.m_width) + size_t(left - a.m_left);
        const uint8_t* fromB = b.m_levels.data() + size_t(y - b.m_top) * size_t(b.m_width) + size_t(left - b.m_left);
        uint8_t* out = mask->m_levels.data() + size_t(y - top) * size_t(mask->m_width);
        for (int i = 0; i < mask->m_width; ++i)
            out[i] = product(fromA[i], fromB[i]);
    }
    return mask;
}

std::shared_ptr<const MaskCoverage> MaskCoverage::without(const MaskCoverage& a, const MaskCoverage& b)
{
    auto mask = std::make_shared<MaskCoverage>(a);
    int left = b.left(), top = b.top(), right = b.right(), bottom = b.bottom();
    a.clip(left, top, right, bottom);
    for (int y = top; y < bottom; ++y) {
        const uint8_t* fromB = b.m_levels.data() + size_t(y - b.m_top) * size_t(b.m_width) + size_t(left - b.m_left);
        uint8_t* out = mask->m_levels.data() + size_t(y - a.m_top) * size_t(a.m_width) + size_t(left - a.m_left);
        for (int i = 0; i < right - left; ++i)
            out[i] = product(out[i], 255u - fromB[i]);
    }
    return mask;
}

void MaskCoverage::clip(int& left, int& top, int& right, int& bottom) const
{
    left = std::max(left, m_left);
    top = std::max(top, m_top);
    right = std::min(right, m_left + m_width);
    bottom = std::min(bottom, m_top + m_height);
}

void MaskCoverage::apply(int y, int x, int count, const uint8_t* coverage, uint8_t* out) const
{
    const bool rowInside = y >= m_top && y < bottom();
    const int from = rowInside ? std::clamp(m_left - x, 0, count) : count;
    const int to = rowInside ? std::clamp(right() - x, from, count) : count;
    std::fill(out, out + from, uint8_t(0));
    if (from < to) {
        const uint8_t* levels = m_levels.data() + size_t(y - m_top) * size_t(m_width) + size_t(x + from - m_left);
        for (int i = from; i < to; ++i)
            out[i] = product(coverage[i], levels[i - from]);
    }
    std::fill(out + to, out + count, uint8_t(0));
}

} // namespace swf::raster
