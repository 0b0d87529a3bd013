#pragma once

#include "swf/render/raster/CoverageAccumulator.h"

#include <QPainterPath>

#include <cstdint>
#include <memory>
#include <vector>

namespace swf::raster {

// What the active masks let through, as coverage 0..255 over a rectangle of
// the target (the box); nothing outside it shows. Never changed once made,
// so a fill recorded under it can keep it for as long as it needs.
class MaskCoverage {
public:
    // The area (in target pixels, filled by its own fill rule) over its
    // bounds within a frame of the given size, anti-aliased or not as
    // QPainter clips to it. The cells are only borrowed.
    static std::shared_ptr<const MaskCoverage> fromArea(const QPainterPath& area, int frameWidth, int frameHeight,
        bool antialias, CoverageAccumulator& cells);

    // Where both let through: their coverages multiplied.
    static std::shared_ptr<const MaskCoverage> intersection(const MaskCoverage& a, const MaskCoverage& b);
    // Where a lets through and b does not: a's coverage times what b leaves.
    static std::shared_ptr<const MaskCoverage> without(const MaskCoverage& a, const MaskCoverage& b);

    bool empty() const { return m_width == 0 || m_height == 0; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    int right() const { return m_left + m_width; }
    int bottom() const { return m_top + m_height; }

    // Narrows the rectangle [left, right) x [top, bottom) to the box.
    void clip(int& left, int& top, int& right, int& bottom) const;

    // The coverage of pixels (x, y) .. (x + count - 1, y) times the mask's,
    // into `out`.
    void apply(int y, int x, int count, const uint8_t* coverage, uint8_t* out) const;

private:
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    std::vector<uint8_t> m_levels; // rows of m_width
};

} // namespace swf::raster
