#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace swf::raster {

// Lines one pixel wide drawn straight as coverage, without an outline: at
// each step along a segment's longer axis, the exact area a one-pixel-wide
// band covers in the two to four pixels across it. The band's ends are cut
// square to that axis, which keeps its area, and so its ink, equal to its
// length on screen at any slope.
//
// Where pieces meet or overlap, a pixel keeps the largest coverage any of
// them gives it, so that a line crossing or running back over itself is
// never darker than once over. Each segment reaches half a step past its
// corners: where the line runs on straight, one side's coverage is then the
// whole pixel's, and the corner shows no seam.
class HairlineRaster {
public:
    // Starts over the window (left, top, width, height), keeping only its
    // rows from bandTop to bandBottom (in the target's rows): they come out
    // exactly as they would for the whole window.
    void beginBand(int left, int top, int width, int height, int bandTop, int bandBottom, bool antialias);

    // One path through `count` points in target pixels (x and y after each
    // other). Its open ends reach past their points by the given lengths in
    // pixels along the line; a closed path (its last point its first) has
    // corners all round instead.
    void addPath(const double* points, size_t count, double startReach, double endReach, bool closed);

    // Calls span(y, x, count, coverage) for each stretch of touched pixels,
    // top to bottom, and leaves the raster empty for the next window.
    template <typename Span>
    void sweep(Span&& span);

private:
    void addSegment(double x0, double y0, double x1, double y1, double reach0, double reach1);
    template <bool xMajor>
    void addBand(double major0, double minor0, double major1, double minor1, double reach0, double reach1);

    int m_left = 0, m_top = 0, m_width = 0, m_rowFirst = 0, m_rowEnd = 0;
    bool m_antialias = true;
    std::vector<uint8_t> m_levels; // the kept rows, m_width each; all zero between windows
    std::vector<int> m_first, m_end; // per kept row, the stretch touched
};

template <typename Span>
void HairlineRaster::sweep(Span&& span)
{
    // Stretches of untouched pixels shorter than this are passed through
    // with the pixels about them rather than split off.
    constexpr int gap = 8;
    for (int row = m_rowFirst; row < m_rowEnd; ++row) {
        const size_t kept = size_t(row - m_rowFirst);
        const int first = m_first[kept], end = m_end[kept];
        if (first >= end)
            continue;
        uint8_t* levels = m_levels.data() + kept * size_t(m_width);
        int x = first;
        while (x < end) {
            while (x < end && levels[x] == 0)
                ++x;
            if (x == end)
                break;
            int stop = x + 1, zeros = 0;
            for (; stop < end && zeros < gap; ++stop)
                zeros = levels[stop] == 0 ? zeros + 1 : 0;
            stop -= zeros;
            span(m_top + row, m_left + x, stop - x, levels + x);
            x = stop;
        }
        std::memset(levels + first, 0, size_t(end - first));
        m_first[kept] = m_width;
        m_end[kept] = 0;
    }
}

} // namespace swf::raster
