#pragma once

#include "swf/format/Records.h"
#include "tools/swfbuilder/ByteWriter.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace swfbuilder {

// A path as authored, in absolute twips: style changes (with the move that
// may come with them) and straight and curved edges, in order. ShapeBuilder
// and both forms of a MorphShapeBuilder record their paths here.
class ShapePath {
public:
    struct Record {
        enum class Kind { StyleChange, Straight, Curve } kind = Kind::StyleChange;
        // StyleChange
        bool hasMove = false;
        std::optional<uint16_t> fill0, fill1, line;
        int newGroup = -1; // the style group that StateNewStyles brings, if any
        // Positions: the move target or the edge end.
        int32_t x = 0, y = 0;
        int32_t controlX = 0, controlY = 0;
    };

    // Both take effect in a style change record before the next move or edge.
    void select(uint16_t fill0, uint16_t fill1, uint16_t line);
    void newStyles(int group);

    void moveTo(int32_t x, int32_t y);
    void lineTo(int32_t x, int32_t y);
    void curveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y);

    const std::vector<Record>& records() const { return m_records; }
    // What the moves and edges cover; empty with no points.
    swf::Rect bounds() const { return m_hasPoints ? m_bounds : swf::Rect {}; }

private:
    void flushStyleChange(bool withMove, int32_t x, int32_t y);
    void includePoint(int32_t x, int32_t y);

    std::vector<Record> m_records;
    std::optional<uint16_t> m_pendingFill0, m_pendingFill1, m_pendingLine;
    int m_pendingGroup = -1;
    int32_t m_penX = 0, m_penY = 0;
    bool m_hasPoints = false;
    swf::Rect m_bounds;
};

// The drawing calls of ShapeBuilder and MorphPath, each returning the caller
// for chaining: coordinates in pixels (doubles) or twips (the *Twips calls).
// The convenience shapes are drawn clockwise on screen, so their interior is
// on the right of each edge: select the fill as fill1.
template <typename Self>
class PathCalls {
public:
    Self& select(uint16_t fill0, uint16_t fill1, uint16_t line)
    {
        m_path.select(fill0, fill1, line);
        return self();
    }
    Self& moveToTwips(int32_t x, int32_t y)
    {
        m_path.moveTo(x, y);
        return self();
    }
    Self& lineToTwips(int32_t x, int32_t y)
    {
        m_path.lineTo(x, y);
        return self();
    }
    Self& curveToTwips(int32_t controlX, int32_t controlY, int32_t x, int32_t y)
    {
        m_path.curveTo(controlX, controlY, x, y);
        return self();
    }
    Self& moveTo(double x, double y) { return moveToTwips(twips(x), twips(y)); }
    Self& lineTo(double x, double y) { return lineToTwips(twips(x), twips(y)); }
    Self& curveTo(double controlX, double controlY, double x, double y)
    {
        return curveToTwips(twips(controlX), twips(controlY), twips(x), twips(y));
    }
    Self& rectangle(double x, double y, double width, double height)
    {
        return polygon({ { x, y }, { x + width, y }, { x + width, y + height }, { x, y + height } });
    }
    // A closed polygon through the points, in the order given.
    Self& polygon(const std::vector<std::pair<double, double>>& points)
    {
        if (points.empty())
            return self();
        moveTo(points.front().first, points.front().second);
        for (size_t i = 1; i < points.size(); ++i)
            lineTo(points[i].first, points[i].second);
        return lineTo(points.front().first, points.front().second);
    }

    const ShapePath& path() const { return m_path; }

protected:
    ShapePath m_path;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace swfbuilder
