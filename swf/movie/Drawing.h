#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/movie/BitmapSurface.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

// What a clip's drawing methods (lineStyle, beginFill, moveTo, lineTo,
// curveTo, endFill, clear) have drawn, as a shape of the clip's own: it is
// shown beneath the clip's children. Coordinates are in twips.
//
// Edges are appended in place; the renderer takes a snapshot when it draws,
// so a script that draws a long path in one frame costs one copy, not one
// per segment. Past maxEdges, further segments are dropped (the pen still
// moves), so a runaway loop cannot exhaust memory.
class Drawing {
public:
    static constexpr size_t maxEdges = 100000;

    void lineStyle(std::optional<LineStyle> style); // none: no line
    // A fill closes the path drawn with the previous fill first.
    void beginFill(const FillStyle& style);
    // A fill with a script's bitmap: the fill's bitmap id numbers it among
    // the drawing's bitmaps (see bitmaps()), and it shows the pixels as they
    // are whenever it is drawn. False, and no fill, when the drawing holds
    // as many bitmaps as ids can number.
    bool beginBitmapFill(FillStyle style, std::shared_ptr<const BitmapSurface> surface);
    void endFill();
    void moveTo(int32_t x, int32_t y);
    void lineTo(int32_t x, int32_t y);
    void curveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y);
    void clear();

    bool empty() const { return m_shape.groups.empty(); }
    size_t edgeCount() const { return m_edges; }
    // The shape as drawn so far, for drawing and bounds: the same object
    // until something changes.
    std::shared_ptr<const ShapeDefinition> shape() const;
    // The area the edges cover, lines not included; nothing when empty.
    std::optional<Rect> bounds() const;
    // The bitmaps the drawing's bitmap fills show: id 1 is the first.
    const std::vector<std::shared_ptr<const BitmapSurface>>& bitmaps() const { return m_bitmaps; }

private:
    ShapeStyleGroup& group();
    void addEdge(ShapeEdge edge);
    void closeFill();

    ShapeDefinition m_shape;
    size_t m_edges = 0;
    uint16_t m_fill = 0; // 1-based into the current group's fills
    uint16_t m_line = 0; // 1-based into the current group's lines
    int32_t m_x = 0, m_y = 0;
    // Where the current fill's path started, to close it.
    int32_t m_fillStartX = 0, m_fillStartY = 0;
    bool m_hasBounds = false;
    Rect m_bounds;
    mutable std::shared_ptr<const ShapeDefinition> m_snapshot;
    std::vector<std::shared_ptr<const BitmapSurface>> m_bitmaps;
};

} // namespace swf
