#pragma once

#include <algorithm>
#include <cmath>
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

    // The same, but only the window's rows from bandTop to bandBottom (in
    // the target's rows) are kept: their coverage comes out exactly as it
    // would for the whole window, so that bands drawn apart join without a
    // trace.
    void beginBand(int left, int top, int width, int height, int bandTop, int bandBottom);

    // One directed line in pixels of the target; sign +1 or -1 is the
    // winding it adds on its right as seen on screen (y growing down), so a
    // clockwise outline of +1 lines encloses a winding of +1.
    void addLine(double x0, double y0, double x1, double y1, float sign);

    // The lines from each of `count` points (x and y after each other) to
    // the next, as addLine adds them; the window is read once for them all.
    void addPolyline(const double* points, size_t count, float sign);

    // Walks the rows touched, turning the winding into coverage 0..255 by
    // the rule (anti-aliased or not) and calling
    // span(y, x, count, coverage) once for each row, from its first touched
    // pixel to its last. Leaves the accumulator empty for the next outline.
    template <typename Span>
    void sweep(bool antialias, Span&& span) { sweep(antialias, FillRule::EvenOdd, span); }
    template <typename Span>
    void sweep(bool antialias, FillRule rule, Span&& span);

    // The same coverage, but between the cells that lines pass through the
    // winding cannot change: there it comes as run(y, x, count, level), one
    // level for the whole stretch (none for level 0), without visiting its
    // pixels; the pixels lines pass through come as span(y, x, count,
    // coverage) as above.
    template <typename Span, typename Run>
    void sweepRuns(bool antialias, FillRule rule, Span&& span, Run&& run);

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    using Word = uint64_t;
    static constexpr int wordBits = 64;

    // A line in the window's pixels reaching outside it: cut to its rows,
    // the parts beside it moved onto its sides.
    void clipLine(double x0, double y0, double x1, double y1, float sign);
    void addClippedLine(float x0, float y0, float x1, float y1, float sign);
    // Sums cells first..end-1 into the winding, clearing them, and writes
    // their coverage.
    void sumCells(float* cells, int first, int end, float& winding, bool antialias, FillRule rule);
    // The first cell from `from` on (below `end`) whose mark is `set`, or end.
    // Inline: the sweep asks twice for every stretch of a row.
    static int nextMarked(const Word* marks, int from, int end, bool set);
    // The first and past the last marked cell of a row; false when it has
    // none.
    bool markedStretch(const Word* marks, int& first, int& end) const;

    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    int m_rowFirst = 0, m_rowEnd = 0; // the rows kept, of the window's; cells start at m_rowFirst
    int m_stride = 0; // width + 2: a line on the right side writes two cells past the last pixel
    std::vector<float> m_cells; // kept all zero between outlines
    // A bit per cell that a line has written to, a row's words after each
    // other; kept all zero between outlines like the cells. A row's marks
    // are what it touched: they bound its sweep. Each row has a word to
    // spare, so that a few marks can be set by one unaligned word wherever
    // they start.
    std::vector<Word> m_marks;
    int m_rowWords = 0;
    std::vector<uint8_t> m_coverage; // one row's
};

inline int CoverageAccumulator::nextMarked(const Word* marks, int from, int end, bool set)
{
    int w = from / wordBits;
    Word bits = (set ? marks[w] : ~marks[w]) & (~Word(0) << (from % wordBits));
    const int lastWord = (end - 1) / wordBits;
    while (bits == 0) {
        if (++w > lastWord)
            return end;
        bits = set ? marks[w] : ~marks[w];
    }
    return std::min(end, w * wordBits + __builtin_ctzll(bits));
}

// A winding as coverage 0..255 by the rule.
inline uint8_t coverageLevel(float winding, bool antialias, FillRule rule)
{
    float coverage = std::abs(winding);
    if (coverage > 1 && rule == FillRule::NonZero) {
        coverage = 1;
    } else if (coverage > 1) {
        // Odd-even: a region enclosed twice is a hole, as the outlines the
        // format's edges chain into are filled.
        coverage -= 2 * std::floor(coverage / 2);
        coverage = coverage > 1 ? 2 - coverage : coverage;
    }
    return antialias ? uint8_t(coverage * 255 + 0.5f) : (coverage >= 0.5f ? 255 : 0);
}

template <typename Span>
void CoverageAccumulator::sweep(bool antialias, FillRule rule, Span&& span)
{
    for (int row = m_rowFirst; row < m_rowEnd; ++row) {
        const size_t kept = size_t(row - m_rowFirst);
        Word* marks = m_marks.data() + kept * size_t(m_rowWords);
        int first, end;
        if (!markedStretch(marks, first, end))
            continue;
        float* cells = m_cells.data() + kept * size_t(m_stride);
        float winding = 0;
        // Between marked cells the cells are zero and the winding stays:
        // their coverage is set as one level, as sweepRuns gives it.
        for (int x = first; x < end;) {
            const int marked = nextMarked(marks, x, end, false);
            sumCells(cells, x, marked, winding, antialias, rule);
            if (marked == end)
                break;
            x = nextMarked(marks, marked, end, true);
            std::fill(m_coverage.data() + marked, m_coverage.data() + x, coverageLevel(winding, antialias, rule));
        }
        std::fill(marks + first / wordBits, marks + (end - 1) / wordBits + 1, Word(0));
        const int last = std::min(end - 1, m_width - 1);
        if (first <= last)
            span(m_top + row, m_left + first, last - first + 1, m_coverage.data() + first);
    }
}

template <typename Span, typename Run>
void CoverageAccumulator::sweepRuns(bool antialias, FillRule rule, Span&& span, Run&& run)
{
    for (int row = m_rowFirst; row < m_rowEnd; ++row) {
        const size_t kept = size_t(row - m_rowFirst);
        Word* marks = m_marks.data() + kept * size_t(m_rowWords);
        int first, end;
        if (!markedStretch(marks, first, end))
            continue;
        float* cells = m_cells.data() + kept * size_t(m_stride);
        const int y = m_top + row;
        float winding = 0;
        // Cells first and end - 1 are both marked: the loop takes turns
        // between a stretch of marked cells and the run up to the next one.
        for (int x = first; x < end;) {
            const int marked = nextMarked(marks, x, end, false);
            sumCells(cells, x, marked, winding, antialias, rule);
            if (x < m_width)
                span(y, m_left + x, std::min(marked, m_width) - x, m_coverage.data() + x);
            if (marked == end)
                break;
            x = nextMarked(marks, marked, end, true);
            const uint8_t level = coverageLevel(winding, antialias, rule);
            if (level != 0 && marked < m_width)
                run(y, m_left + marked, std::min(x, m_width) - marked, level);
        }
        std::fill(marks + first / wordBits, marks + (end - 1) / wordBits + 1, Word(0));
    }
}

} // namespace swf::raster
