#include "swf/render/raster/HairlineRaster.h"

#include <algorithm>
#include <cmath>

namespace swf::raster {

namespace {

// The integral of clamp(u, 0, 1) from 0 to u: u^2 / 2 up to 1, then
// growing by one per unit. Without branches, which its callers would
// mispredict.
inline double clampIntegral(double u)
{
    const double c = std::min(std::max(u, 0.0), 1.0);
    return 0.5 * c * c + std::max(u - 1, 0.0);
}

// floor() for values well inside int's range, without a call into the
// library where the instruction set has no rounding instruction.
inline int floorToInt(double v)
{
    const int i = int(v);
    return i - (v < double(i) ? 1 : 0);
}

// A segment's end at a corner reaches this far along the longer axis: half
// a step, so that of two pieces running on straight, one covers every
// pixel of the step the corner lies in.
constexpr double cornerReach = 0.5;

// How far past the window a segment may lie and still touch it: its band
// reaches less than a pixel and a half from its centre line.
constexpr double windowMargin = 2;

} // namespace

void HairlineRaster::beginBand(int left, int top, int width, int height, int bandTop, int bandBottom, bool antialias)
{
    m_left = left;
    m_top = top;
    m_width = std::max(width, 0);
    height = std::max(height, 0);
    m_rowFirst = std::clamp(bandTop - top, 0, height);
    m_rowEnd = std::clamp(bandBottom - top, m_rowFirst, height);
    m_antialias = antialias;
    const size_t rows = size_t(m_rowEnd - m_rowFirst);
    if (m_levels.size() < rows * size_t(m_width))
        m_levels.resize(rows * size_t(m_width), 0);
    // Rows of an earlier window were left untouched (first past end), as
    // these must be.
    if (m_first.size() < rows) {
        m_first.resize(rows, 0);
        m_end.resize(rows, 0);
    }
    std::fill_n(m_first.begin(), rows, m_width);
    std::fill_n(m_end.begin(), rows, 0);
}

void HairlineRaster::addPath(const double* points, size_t count, double startReach, double endReach, bool closed)
{
    if (count < 2)
        return;
    const double left = m_left, top = m_top;
    for (size_t p = 0; p + 1 < count; ++p) {
        const double* from = points + 2 * p;
        const double reach0 = p == 0 && !closed ? startReach : -1;
        const double reach1 = p + 2 == count && !closed ? endReach : -1;
        addSegment(from[0] - left, from[1] - top, from[2] - left, from[3] - top, reach0, reach1);
    }
}

// Reaches below zero mark corners.
void HairlineRaster::addSegment(double x0, double y0, double x1, double y1, double reach0, double reach1)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // Most segments of a long line miss a band: they are left at once.
    const double low = m_rowFirst - windowMargin, high = m_rowEnd + windowMargin;
    if ((y0 < low && y1 < low) || (y0 > high && y1 > high) || (x0 < -windowMargin && x1 < -windowMargin)
        || (x0 > m_width + windowMargin && x1 > m_width + windowMargin))
        return;
    const double dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const bool xMajor = dx >= dy;
    // A cap's reach along the line, measured along the longer axis; a
    // segment that never moves (a dot) is taken as running across.
    const double length = std::sqrt(dx * dx + dy * dy);
    const double along = length > 0 ? std::max(dx, dy) / length : 1;
    reach0 = reach0 < 0 ? cornerReach : reach0 * along;
    reach1 = reach1 < 0 ? cornerReach : reach1 * along;
    if (xMajor)
        addBand<true>(x0, y0, x1, y1, reach0, reach1);
    else
        addBand<false>(y0, x0, y1, x1, reach0, reach1);
}

template <bool xMajor>
void HairlineRaster::addBand(double major0, double minor0, double major1, double minor1, double reach0, double reach1)
{
    if (major1 < major0) {
        std::swap(major0, major1);
        std::swap(minor0, minor1);
        std::swap(reach0, reach1);
    }
    const double slope = major1 > major0 ? (minor1 - minor0) / (major1 - major0) : 0;
    // Half the band's thickness across the longer axis: a one-pixel line at
    // this slope cuts each step over sqrt(1 + slope^2) pixels.
    const double half = 0.5 * std::sqrt(1 + slope * slope);
    if (!std::isfinite(half))
        return;
    const double majorLow = xMajor ? 0 : m_rowFirst, majorHigh = xMajor ? m_width : m_rowEnd;
    const double minorLow = xMajor ? m_rowFirst : 0, minorHigh = xMajor ? m_rowEnd : m_width;
    double from = std::max(major0 - reach0, majorLow), to = std::min(major1 + reach1, majorHigh);
    // Only the steps where the band crosses the window's other axis.
    if (slope != 0) {
        const double a = major0 + (minorLow - half - minor0) / slope, b = major0 + (minorHigh + half - minor0) / slope;
        from = std::max(from, std::min(a, b) - 1);
        to = std::min(to, std::max(a, b) + 1);
    } else if (minor0 + half <= minorLow || minor0 - half >= minorHigh) {
        return;
    }
    if (!(from < to))
        return;
    auto centre = [&](double major) { return minor0 + slope * (major - major0); };
    const int lastMinor = int(minorHigh) - 1;
    // A side nearly parallel to the axis is taken as parallel: its share of
    // a cell is its mean height in it.
    const bool flat = std::abs(slope) < 1e-9;
    const double perSlope = flat ? 0 : 1 / slope;
    // The levels are bytes, which may alias anything: kept in locals, the
    // raster's members need not be read again after every write.
    uint8_t* const levels = m_levels.data();
    int* const firsts = m_first.data();
    int* const ends = m_end.data();
    const size_t rowWidth = size_t(m_width);
    const int rowFirst = m_rowFirst;
    const bool antialias = m_antialias;
    auto plot = [=](int x, int y, double coverage) {
        if (coverage <= 0)
            return;
        const uint8_t level = antialias ? uint8_t(std::min(coverage, 1.0) * 255 + 0.5) : (coverage >= 0.5 ? 255 : 0);
        const size_t kept = size_t(y - rowFirst);
        uint8_t& cell = levels[kept * rowWidth + size_t(x)];
        cell = std::max(cell, level);
        firsts[kept] = std::min(firsts[kept], x);
        ends[kept] = std::max(ends[kept], x + 1);
    };
    for (int step = floorToInt(from); step < to; ++step) {
        const double a = std::max(from, double(step)), b = std::min(to, double(step + 1));
        const double width = b - a;
        if (width <= 0)
            continue;
        // Across the step, each side of the band moves by at most a pixel:
        // it passes through one or two cells, and the cells between the
        // sides are covered over the step's whole width.
        const double ca = centre(a), cb = centre(b);
        const double near0 = ca - half, near1 = cb - half, far0 = ca + half, far1 = cb + half;
        // The area of cell `across` over the step lying below a side from
        // e0 to e1: the integral of its clamped height, over the rise.
        auto below = [&](double e0, double e1, int across) {
            const double u0 = e0 - across, u1 = e1 - across;
            return flat ? width * std::clamp(0.5 * (u0 + u1), 0.0, 1.0)
                        : (clampIntegral(u1) - clampIntegral(u0)) * perSlope;
        };
        // Far from the origin the centre loses precision: held near the
        // window, where it lies but for rounding.
        auto cell = [&](double v) { return floorToInt(std::clamp(v, minorLow - 4, minorHigh + 4)); };
        const int nearLast = cell(std::max(near0, near1));
        const int farFirst = cell(std::min(far0, far1));
        const int low = std::max(cell(std::min(near0, near1)), int(minorLow));
        const int high = std::min(cell(std::max(far0, far1)), lastMinor);
        for (int across = low; across <= high; ++across) {
            const double farArea = across < farFirst ? width : below(far0, far1, across);
            const double nearArea = across > nearLast ? 0 : below(near0, near1, across);
            if constexpr (xMajor)
                plot(step, across, farArea - nearArea);
            else
                plot(across, step, farArea - nearArea);
        }
    }
}

} // namespace swf::raster
