#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf::raster {

// How a winding becomes coverage. The outlines a shape's fill edges chain
// into are filled odd-even; stroke outlines overlap themselves at joins and
// are filled where any part of them is.
enum class FillRule { EvenOdd, NonZero };

// Exact anti-aliased coverage from signed areas. Each line added leaves, in
// the cells of the rows it crosses, the area it sweeps to the right edge of
// its cell and the rest in the next cell; a running sum along a row then
// gives every pixel the winding of the region, fractional where an edge
// passes through it. No supersampling: a pixel's value is the exact share
// of its area inside the outline (up to float rounding).
//
// The window is a rectangle of pixels; lines are clipped to it: parts above
// or below it are dropped, parts to its left or right run along its side,
// where they still count for the pixels beside them.
class CoverageAccumulator {
public:
    // Starts a new outline over the window (left, top, width, height).
    void begin(int left, int top, int width, int height);

    // One directed line in pixels of the target; sign +1 or -1 is the
    // winding it adds on its right as seen on screen (y growing down), so a
    // clockwise outline of +1 lines encloses a winding of +1.
    void addLine(double x0, double y0, double x1, double y1, float sign);

    // Walks the rows touched, turning the winding into coverage 0..255 by
    // the rule (anti-aliased or not) and calling
    // span(y, x, count, coverage) for each row's stretch of touched pixels.
    // Leaves the accumulator empty for the next outline.
    template <typename Span>
    void sweep(bool antialias, Span&& span) { sweep(antialias, FillRule::EvenOdd, span); }
    template <typename Span>
    void sweep(bool antialias, FillRule rule, Span&& span);

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    void addClippedLine(float x0, float y0, float x1, float y1, float sign);
    void finishRow(int row, bool antialias, FillRule rule);

    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    int m_stride = 0; // width + 2: a line on the right side writes two cells past the last pixel
    std::vector<float> m_cells; // kept all zero between outlines
    std::vector<int> m_rowMin, m_rowMax; // touched cells per row; min > max: none
    std::vector<uint8_t> m_coverage; // one row's
};

template <typename Span>
void CoverageAccumulator::sweep(bool antialias, FillRule rule, Span&& span)
{
    for (int row = 0; row < m_height; ++row) {
        const int first = m_rowMin[size_t(row)], last = std::min(m_rowMax[size_t(row)], m_width - 1);
        if (first > m_rowMax[size_t(row)])
            continue;
        finishRow(row, antialias, rule);
        if (first <= last)
            span(m_top + row, m_left + first, last - first + 1, m_coverage.data() + first);
    }
}

} // namespace swf::raster
