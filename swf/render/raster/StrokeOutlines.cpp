#include "swf/render/raster/StrokeOutlines.h"

#include "swf/render/LineStyles.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace swf::raster {

namespace {

// One path of the line in twips. A path that ends where it started is
// closed, so that its start gets a join rather than two caps, unless the
// style says not to close it: Qt strokes any subpath returning to its start
// as closed, and an end moved a hundredth of a twip keeps the caps.
QPainterPath pathOf(const LineEdges& line, size_t first, size_t end, bool noClose)
{
    QPainterPath path;
    const Edge& start = line.edges[first];
    path.moveTo(start.x0, start.y0);
    for (size_t i = first; i < end; ++i) {
        const Edge& e = line.edges[i];
        if (e.curved)
            path.quadTo(e.cx, e.cy, e.x1, e.y1);
        else
            path.lineTo(e.x1, e.y1);
    }
    const Edge& last = line.edges[end - 1];
    if (last.x1 == start.x0 && last.y1 == start.y0) {
        if (!noClose) {
            path.closeSubpath();
        } else {
            const int index = path.elementCount() - 1;
            path.setElementPositionAt(index, path.elementAt(index).x + 0.01, path.elementAt(index).y);
        }
    }
    return path;
}

// Appends the stroker's outline as polygons: its curves are cubics, cut
// into pieces no further than the tolerance from them. Once the outline
// holds its most points, further curves become chords.
void appendFlattened(const QPainterPath& outline, double tolerance, StrokeOutline& out)
{
    const int count = outline.elementCount();
    QPointF current;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = outline.elementAt(i);
        if (e.isMoveTo()) {
            out.starts.push_back(uint32_t(out.points.size()));
        } else if (e.isCurveTo() && i + 2 < count) {
            const QPointF p0 = current;
            const QPointF p1(e), p2(outline.elementAt(i + 1)), p3(outline.elementAt(i + 2));
            const QPointF bend1 = p0 - 2 * p1 + p2, bend2 = p1 - 2 * p2 + p3;
            // A cubic cut into n even pieces strays at most 3/4 of its
            // largest second difference over n^2.
            const double bend = std::max(std::hypot(bend1.x(), bend1.y()), std::hypot(bend2.x(), bend2.y()));
            int pieces = int(std::clamp(std::ceil(std::sqrt(0.75 * bend / tolerance)), 1.0, double(maxPiecesPerCurve)));
            if (out.points.size() + size_t(pieces) > maxStrokePoints)
                pieces = 1;
            for (int k = 1; k < pieces; ++k) {
                const double t = double(k) / pieces, u = 1 - t;
                const QPointF p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
                out.points.push_back({ float(p.x()), float(p.y()) });
            }
            out.points.push_back({ float(p3.x()), float(p3.y()) });
            current = p3;
            i += 2;
            continue;
        }
        out.points.push_back({ float(e.x), float(e.y) });
        current = e;
    }
}

// The first point along the path from one of its ends that is not that
// end, which gives the direction the path leaves it in; none for a path
// that never moves.
std::optional<QPointF> leaving(const QPainterPath& path, bool fromStart)
{
    const int count = path.elementCount();
    const QPointF end = path.elementAt(fromStart ? 0 : count - 1);
    for (int k = 1; k < count; ++k) {
        const QPointF p = path.elementAt(fromStart ? k : count - 1 - k);
        if (p != end)
            return p;
    }
    return std::nullopt;
}

// LINESTYLE2 gives each end of an open path its own cap; the stroker has
// one. The path is stroked with flat ends, and each end gets a short stub
// leading into it, stroked with that end's cap: the stroker winds every
// outline the same way round, so under the non-zero rule the stub adds
// its cap to the line and nothing else.
void appendCaps(const QPainterPath& path, const LineStyle& style, QPainterPathStroker& stroker, double tolerance,
    StrokeOutline& out)
{
    const int count = path.elementCount();
    // A closed path has no ends. (Elements compare their kinds too, and the
    // first is a move where the last is a line: compare the points alone.)
    if (count < 2 || QPointF(path.elementAt(count - 1)) == QPointF(path.elementAt(0)))
        return;
    const double stub = stroker.width() / 64;
    for (const bool atStart : { true, false }) {
        const std::optional<QPointF> next = leaving(path, atStart);
        if (!next)
            return;
        const QPointF end = path.elementAt(atStart ? 0 : count - 1);
        const QPointF away = end - *next;
        const QPointF inward = -away / std::hypot(away.x(), away.y()) * stub;
        LineStyle capped = style;
        capped.startCap = atStart ? style.startCap : style.endCap;
        stroker.setCapStyle(makePen(capped, QBrush()).capStyle());
        QPainterPath piece;
        piece.moveTo(atStart ? end : end + inward);
        piece.lineTo(atStart ? end + inward : end);
        appendFlattened(stroker.createStroke(piece), tolerance, out);
    }
}

} // namespace

StrokeOutline strokeOutline(const LineEdges& line, const LineStyle& style, const StrokeKey& key)
{
    const double tolerance = flatteningTolerance(key.onScreen ? 0 : key.bucket);
    // The stroker takes its width apart from the pen, which refuses the
    // widest lines a style may give.
    QPainterPathStroker stroker(makePen(style, QBrush()));
    stroker.setWidth(key.onScreen ? key.pixels : double(style.width));
    const QTransform toScreen(key.a, key.b, key.c, key.d, 0, 0);
    const Qt::PenCapStyle penCap = stroker.capStyle();

    StrokeOutline outline;
    for (size_t k = 0; k < line.pathStarts.size(); ++k) {
        const size_t first = line.pathStarts[k];
        const size_t end = k + 1 < line.pathStarts.size() ? line.pathStarts[k + 1] : line.edges.size();
        QPainterPath path = pathOf(line, first, end, style.noClose);
        if (key.onScreen)
            path = toScreen.map(path);
        const bool ownCaps = style.startCap != style.endCap && leaving(path, true);
        stroker.setCapStyle(ownCaps ? Qt::FlatCap : penCap);
        appendFlattened(stroker.createStroke(path), tolerance, outline);
        if (ownCaps)
            appendCaps(path, style, stroker, tolerance, outline);
    }
    outline.starts.push_back(uint32_t(outline.points.size()));
    outline.points.shrink_to_fit();
    outline.starts.shrink_to_fit();
    return outline;
}

const StrokeOutline& StrokeCache::at(size_t group, const LineEdges& line, const LineStyle& style, const StrokeKey& key)
{
    std::vector<Entry>& entries = m_lines[(uint64_t(group) << 16) | line.style];
    auto it = std::find_if(entries.begin(), entries.end(), [&key](const Entry& e) { return e.key == key; });
    if (it != entries.end()) {
        std::rotate(it, it + 1, entries.end());
        return entries.back().outline;
    }
    if (entries.size() >= keptPerLine)
        entries.erase(entries.begin());
    entries.push_back({ key, strokeOutline(line, style, key) });
    return entries.back().outline;
}

} // namespace swf::raster
