// Polygons the scanline renderer is handed ready-made in target pixels: the
// pieces of text fields and glyphs drawn under a mask.
#include "swf/render/raster/ScanlineRenderer.h"

#include <cmath>

namespace swf::raster {

namespace {

bool placeable(const QList<QPolygonF>& polygons)
{
    constexpr double most = ScanlineRenderer::maxPolygonCoordinate;
    for (const QPolygonF& polygon : polygons) {
        for (const QPointF& p : polygon) {
            if (!(std::abs(p.x()) <= most && std::abs(p.y()) <= most))
                return false;
        }
    }
    return true;
}

} // namespace

bool ScanlineRenderer::fillPolygons(const ScanlineTarget& target, const QList<QPolygonF>& polygons, FillRule rule,
    Rgba color, bool antialias, const std::shared_ptr<const MaskCoverage>& mask)
{
    if (!placeable(polygons))
        return false;
    // The style's colour multiplied by nothing: what is added is the colour.
    const ColorTransform paintColor { 0, 0, 0, 0, double(color.r), double(color.g), double(color.b), double(color.a) };
    FillPaint paint(FillStyle {}, paintColor, Matrix {}, m_gradients);
    if (paint.color() == 0)
        return true;

    recordInto(target);
    const size_t base = m_batch.points.size() / 2;
    const size_t firstPolyline = m_batch.polylines.size();
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const QPolygonF& polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        const uint32_t start = uint32_t(m_batch.points.size() / 2);
        // Each polygon goes in closed, back to its first point.
        const qsizetype count = polygon.size() + (polygon.first() == polygon.last() ? 0 : 1);
        for (qsizetype i = 0; i < count; ++i) {
            const QPointF& p = polygon[i % polygon.size()];
            m_batch.points.push_back(p.x());
            m_batch.points.push_back(p.y());
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
        m_batch.polylines.push_back({ start, uint32_t(m_batch.points.size() / 2), 1.0f });
    }
    PixelBox box = pixelBox(minX, minY, maxX, maxY, target);
    if (mask)
        mask->clip(box.left, box.top, box.right, box.bottom);
    if (m_batch.polylines.size() == firstPolyline || box.empty()) {
        m_batch.points.resize(2 * base);
        m_batch.polylines.resize(firstPolyline);
        return true;
    }
    const uint32_t fill = uint32_t(m_batch.fills.size());
    m_batch.fills.push_back({ std::move(paint), box.left, box.top, box.right, box.bottom, uint32_t(firstPolyline),
        uint32_t(m_batch.polylines.size()) });
    m_batch.groups.push_back({ fill, fill + 1, box.left, box.top, box.right, box.bottom, antialias, rule, mask });
    m_work += (size_t(box.right - box.left) + 16) * size_t(box.bottom - box.top);
    return true;
}

} // namespace swf::raster
