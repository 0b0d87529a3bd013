#include "swf/movie/Drawing.h"

#include <algorithm>

namespace swf {

ShapeStyleGroup& Drawing::group()
{
    if (m_shape.groups.empty())
        m_shape.groups.emplace_back();
    return m_shape.groups.back();
}

void Drawing::lineStyle(std::optional<LineStyle> style)
{
    m_snapshot.reset();
    if (!style) {
        m_line = 0;
        return;
    }
    ShapeStyleGroup& current = group();
    // A style array is indexed by 16 bits; past that a new group begins,
    // keeping the fill in force.
    if (current.lines.size() >= 0xFFFF) {
        std::optional<FillStyle> fill;
        if (m_fill)
            fill = current.fills[m_fill - 1];
        m_shape.groups.emplace_back();
        m_fill = 0;
        if (fill) {
            m_shape.groups.back().fills.push_back(*fill);
            m_fill = 1;
        }
    }
    group().lines.push_back(*style);
    m_line = static_cast<uint16_t>(group().lines.size());
}

void Drawing::beginFill(const FillStyle& style)
{
    closeFill();
    m_snapshot.reset();
    if (group().fills.size() >= 0xFFFF) {
        std::optional<LineStyle> line;
        if (m_line)
            line = group().lines[m_line - 1];
        m_shape.groups.emplace_back();
        m_line = 0;
        if (line) {
            m_shape.groups.back().lines.push_back(*line);
            m_line = 1;
        }
    }
    group().fills.push_back(style);
    m_fill = static_cast<uint16_t>(group().fills.size());
    m_fillStartX = m_x;
    m_fillStartY = m_y;
}

bool Drawing::beginBitmapFill(FillStyle style, std::shared_ptr<const BitmapSurface> surface)
{
    auto known = std::find(m_bitmaps.begin(), m_bitmaps.end(), surface);
    if (known == m_bitmaps.end()) {
        if (m_bitmaps.size() >= 0xFFFF) {
            endFill();
            return false;
        }
        known = m_bitmaps.insert(m_bitmaps.end(), std::move(surface));
    }
    style.bitmapId = static_cast<uint16_t>(known - m_bitmaps.begin() + 1);
    beginFill(style);
    return true;
}

void Drawing::endFill()
{
    closeFill();
    m_fill = 0;
}

void Drawing::closeFill()
{
    // An open fill is closed with a straight edge back to its start, drawn
    // without a line.
    if (m_fill == 0 || (m_x == m_fillStartX && m_y == m_fillStartY))
        return;
    uint16_t line = m_line;
    m_line = 0;
    lineTo(m_fillStartX, m_fillStartY);
    m_line = line;
}

void Drawing::moveTo(int32_t x, int32_t y)
{
    closeFill();
    m_x = x;
    m_y = y;
    m_fillStartX = x;
    m_fillStartY = y;
}

void Drawing::lineTo(int32_t x, int32_t y)
{
    ShapeEdge edge;
    edge.fromX = m_x;
    edge.fromY = m_y;
    edge.toX = x;
    edge.toY = y;
    addEdge(edge);
}

void Drawing::curveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y)
{
    ShapeEdge edge;
    edge.fromX = m_x;
    edge.fromY = m_y;
    edge.controlX = controlX;
    edge.controlY = controlY;
    edge.toX = x;
    edge.toY = y;
    edge.curved = true;
    addEdge(edge);
}

void Drawing::addEdge(ShapeEdge edge)
{
    m_x = edge.toX;
    m_y = edge.toY;
    if ((m_fill == 0 && m_line == 0) || m_edges >= maxEdges)
        return;
    edge.fill1 = m_fill;
    edge.line = m_line;
    group().edges.push_back(edge);
    ++m_edges;
    m_snapshot.reset();

    auto extend = [this](int32_t px, int32_t py) {
        if (!m_hasBounds) {
            m_bounds = { px, px, py, py };
            m_hasBounds = true;
            return;
        }
        m_bounds.xMin = std::min(m_bounds.xMin, px);
        m_bounds.xMax = std::max(m_bounds.xMax, px);
        m_bounds.yMin = std::min(m_bounds.yMin, py);
        m_bounds.yMax = std::max(m_bounds.yMax, py);
    };
    extend(edge.fromX, edge.fromY);
    extend(edge.toX, edge.toY);
    if (edge.curved)
        extend(edge.controlX, edge.controlY);
}

void Drawing::clear()
{
    *this = Drawing();
}

std::shared_ptr<const ShapeDefinition> Drawing::shape() const
{
    if (!m_snapshot) {
        auto copy = std::make_shared<ShapeDefinition>(m_shape);
        copy->version = 4;
        copy->bounds = m_bounds;
        copy->edgeBounds = m_bounds;
        copy->usesScalingStrokes = true;
        m_snapshot = std::move(copy);
    }
    return m_snapshot;
}

std::optional<Rect> Drawing::bounds() const
{
    if (!m_hasBounds)
        return std::nullopt;
    return m_bounds;
}

} // namespace swf
