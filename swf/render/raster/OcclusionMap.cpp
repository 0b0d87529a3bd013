#include "swf/render/raster/OcclusionMap.h"

#include <array>
#include <cmath>

namespace swf::raster {

namespace {

// How near a line may pass to a pixel still taken as covered whole: far
// more than the accumulator's single-precision positions can stray, so that
// no line it adds reaches into the pixel's cell and the pixel's coverage is
// the winding of the region around it.
constexpr double edgeMargin = 1.0 / 16;

// How far the accumulator's float sums may take a winding from the one
// found here, with room to spare: a few hundred additions of values below
// a few, each off by a few parts in ten million.
constexpr double windingSlack = 1.0 / 1024;

bool coveredWhole(double winding, bool antialias, FillRule rule)
{
    return coverageLevel(float(winding - windingSlack), antialias, rule) == 255
        && coverageLevel(float(winding + windingSlack), antialias, rule) == 255;
}

// A line's reach along one row of pixels: the columns it passes near, and
// the winding it adds to everything on its right.
struct Reach {
    double left, right;
    double winding;
};

} // namespace

void OcclusionMap::build(const ScanlineBatch& batch, const ScanlineTarget& target, int bandTop, int bandBottom)
{
    m_found = false;
    m_lastHiding = 0;
    m_top = bandTop;
    m_bottom = std::max(bandTop, std::min(bandBottom, target.height));
    uint32_t firstCostly = uint32_t(batch.groups.size());
    for (uint32_t g = 0; g < firstCostly; ++g) {
        const RecordedGroup& group = batch.groups[g];
        for (uint32_t f = group.firstFill; f < group.endFill; ++f) {
            const FillPaint::Kind kind = batch.fills[f].paint.kind();
            if (kind == FillPaint::Kind::Bitmap || kind == FillPaint::Kind::Gradient) {
                firstCostly = g;
                break;
            }
        }
    }
    if (firstCostly + 1 >= batch.groups.size())
        return;
    if (m_rows.size() < size_t(m_bottom - m_top))
        m_rows.resize(size_t(m_bottom - m_top));
    for (auto& row : m_rows)
        row.clear();
    // Last first: a later group's stretches are in place before an earlier
    // one's, which fill only what they leave.
    for (auto g = uint32_t(batch.groups.size()); g-- > firstCostly + 1;) {
        const RecordedGroup& group = batch.groups[g];
        // A mask's coverage is seldom whole; a masked group hides nothing.
        if (group.mask || group.top >= m_bottom || group.bottom <= m_top)
            continue;
        for (uint32_t f = group.firstFill; f < group.endFill; ++f)
            addFill(batch, batch.fills[f], group, g);
    }
}

void OcclusionMap::addFill(const ScanlineBatch& batch, const RecordedFill& fill, const RecordedGroup& group, uint32_t index)
{
    const int top = std::max(fill.top, m_top), bottom = std::min(fill.bottom, m_bottom);
    // A box of two columns holds no whole pixel: its right one is there for
    // lines on its left one's side.
    if (top >= bottom || fill.right - fill.left < 3 || !fill.paint.opaque())
        return;
    m_lines.clear();
    for (uint32_t i = fill.firstPolyline; i < fill.endPolyline; ++i) {
        const RecordedPolyline& polyline = batch.polylines[i];
        for (uint32_t p = polyline.first; p + 1 < polyline.end; ++p) {
            const double* from = batch.points.data() + 2 * size_t(p);
            const Line line { from[0], from[1], from[2], from[3], polyline.sign };
            if (!(std::isfinite(line.x0) && std::isfinite(line.y0) && std::isfinite(line.x1) && std::isfinite(line.y1)))
                return;
            if (line.y0 == line.y1)
                continue; // adds nothing, as the accumulator drops it
            if (m_lines.size() == maxLines)
                return;
            m_lines.push_back(line);
        }
    }
    std::array<Reach, maxLines> reaches;
    for (int y = top; y < bottom; ++y) {
        // The lines reaching into the row or near it.
        const double near = y - edgeMargin, far = y + 1 + edgeMargin;
        size_t count = 0;
        for (const Line& line : m_lines) {
            const double low = std::min(line.y0, line.y1), high = std::max(line.y0, line.y1);
            if (high <= near || low >= far)
                continue;
            auto xAt = [&line](double y) { return line.x0 + (line.x1 - line.x0) * ((y - line.y0) / (line.y1 - line.y0)); };
            const double xa = xAt(std::max(low, near)), xb = xAt(std::min(high, far));
            const double clippedFrom = std::clamp(line.y0, double(y), double(y + 1)),
                         clippedTo = std::clamp(line.y1, double(y), double(y + 1));
            Reach reach { std::min(xa, xb) - edgeMargin, std::max(xa, xb) + edgeMargin,
                double(line.sign) * (clippedFrom - clippedTo) };
            // Kept in order of their left ends.
            size_t at = count++;
            for (; at > 0 && reaches[at - 1].left > reach.left; --at)
                reaches[at] = reaches[at - 1];
            reaches[at] = reach;
        }
        // Between the stretches the lines reach over, the winding is the
        // same over whole pixels.
        double winding = 0;
        for (size_t i = 0; i < count;) {
            double right = reaches[i].right;
            winding += reaches[i].winding;
            for (++i; i < count && reaches[i].left <= right; ++i) {
                right = std::max(right, reaches[i].right);
                winding += reaches[i].winding;
            }
            if (!coveredWhole(winding, group.antialias, group.rule))
                continue;
            const double next = i < count ? reaches[i].left : fill.right;
            const int left = int(std::ceil(std::clamp(right, double(fill.left), double(fill.right))));
            const int end = int(std::floor(std::clamp(next, double(fill.left), double(fill.right))));
            if (left < end)
                addStretch(m_rows[size_t(y - m_top)], left, end, index);
        }
    }
}

void OcclusionMap::addStretch(std::vector<Stretch>& row, int left, int right, uint32_t group)
{
    if (row.size() >= maxStretchesPerRow)
        return;
    if (!m_found) {
        m_found = true;
        m_lastHiding = group;
    }
    // The stretches already there keep their later groups; the new one
    // takes the gaps between them.
    m_merged.clear();
    int from = left;
    for (const Stretch& s : row) {
        if (s.right <= from || s.left >= right) {
            m_merged.push_back(s);
            continue;
        }
        if (s.left > from)
            m_merged.push_back({ from, s.left, group });
        m_merged.push_back(s);
        from = s.right;
    }
    if (from < right)
        m_merged.push_back({ from, right, group });
    std::sort(m_merged.begin(), m_merged.end(), [](const Stretch& a, const Stretch& b) { return a.left < b.left; });
    row.swap(m_merged);
}

bool OcclusionMap::hidesBox(uint32_t group, int left, int top, int right, int bottom) const
{
    if (!hidesAny(group))
        return false;
    for (int y = top; y < bottom; ++y) {
        bool shows = false;
        forVisible(group, y, left, right - left, [&shows](int, int) { shows = true; });
        if (shows)
            return false;
    }
    return true;
}

} // namespace swf::raster
