#pragma once

#include "swf/render/raster/ScanlineBatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf::raster {

// Of each row of a band, the stretches of pixels that some group's fill
// covers whole with an opaque paint, each marked with the last group that
// does. Whatever an earlier group paints there is painted over without a
// trace, so it need not be painted at all. A stretch is only taken where
// the fill's coverage is certain to come out whole: pixels an edge passes
// near are left out, and so are fills too intricate to be sure of cheaply.
class OcclusionMap {
public:
    // Finds the stretches of the batch's rows bandTop .. bandBottom - 1.
    // Only groups after the first fill worth sparing (one that samples a
    // bitmap or a gradient) are looked at: nothing before it costs enough.
    void build(const ScanlineBatch& batch, const ScanlineTarget& target, int bandTop, int bandBottom);

    // Whether anything may hide the fills of group `group` (an index into
    // the batch's groups).
    bool hidesAny(uint32_t group) const { return m_found && group < m_lastHiding; }

    // Calls visible(x, count) for each stretch of pixels x .. x + count - 1
    // of row y that no group after `group` hides, left to right.
    template <typename Visible>
    void forVisible(uint32_t group, int y, int x, int count, Visible&& visible) const;

    // Whether groups after `group` hide every pixel of columns left ..
    // right - 1 of rows top .. bottom - 1 (all inside the band).
    bool hidesBox(uint32_t group, int left, int top, int right, int bottom) const;

    // Of any one row, the stretches kept at most; past them, what further
    // occluders would hide is painted. Keeps the map's time and memory
    // bounded however many fills a batch holds.
    static constexpr size_t maxStretchesPerRow = 64;
    // Of any one fill, the lines looked at at most.
    static constexpr size_t maxLines = 32;

private:
    struct Stretch {
        int left, right; // pixels left .. right - 1
        uint32_t group; // the last group hiding them
    };
    struct Line {
        double x0, y0, x1, y1;
        float sign;
    };

    // Adds the stretches the fill covers whole to the rows, for group `group`.
    void addFill(const ScanlineBatch& batch, const RecordedFill& fill, const RecordedGroup& group, uint32_t index);
    // Pixels left .. right - 1 of the row, where no later group hides them
    // yet, as hidden by `group` (no later than any already there).
    void addStretch(std::vector<Stretch>& row, int left, int right, uint32_t group);

    int m_top = 0, m_bottom = 0;
    bool m_found = false;
    uint32_t m_lastHiding = 0; // the last group that hides anything
    std::vector<std::vector<Stretch>> m_rows; // the band's, from m_top; kept between batches for their memory
    std::vector<Stretch> m_merged; // scratch for addStretch
    std::vector<Line> m_lines; // one fill's
};

template <typename Visible>
void OcclusionMap::forVisible(uint32_t group, int y, int x, int count, Visible&& visible) const
{
    const int end = x + count;
    int from = x;
    if (m_found && y >= m_top && y < m_bottom) {
        const std::vector<Stretch>& row = m_rows[size_t(y - m_top)];
        auto it = std::partition_point(row.begin(), row.end(), [x](const Stretch& s) { return s.right <= x; });
        for (; it != row.end() && it->left < end; ++it) {
            if (it->group <= group)
                continue;
            if (it->left > from)
                visible(from, it->left - from);
            from = std::max(from, it->right);
        }
    }
    if (from < end)
        visible(from, end - from);
}

} // namespace swf::raster
