#include "swf/render/raster/CoverageAccumulator.h"

#include <algorithm>
#include <cmath>

namespace swf::raster {

void CoverageAccumulator::begin(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_stride = m_width + 2;
    const size_t cells = size_t(m_stride) * size_t(m_height);
    if (m_cells.size() < cells)
        m_cells.resize(cells, 0.0f);
    m_rowMin.assign(size_t(m_height), m_stride);
    m_rowMax.assign(size_t(m_height), -1);
    if (m_coverage.size() < size_t(m_stride))
        m_coverage.resize(size_t(m_stride));
}

void CoverageAccumulator::addLine(double x0, double y0, double x1, double y1, float sign)
{
    x0 -= m_left;
    x1 -= m_left;
    y0 -= m_top;
    y1 -= m_top;
    if (!(y0 != y1))
        return; // horizontal, or not a number
    const double height = m_height, width = m_width;
    if ((y0 <= 0 && y1 <= 0) || (y0 >= height && y1 >= height))
        return;
    // Clip to the rows, then split where the line crosses the sides.
    auto xAt = [&](double y) { return x0 + (x1 - x0) * ((y - y0) / (y1 - y0)); };
    double ax = x0, ay = y0, bx = x1, by = y1;
    if (ay < 0) {
        ax = xAt(0);
        ay = 0;
    } else if (ay > height) {
        ax = xAt(height);
        ay = height;
    }
    if (by < 0) {
        bx = xAt(0);
        by = 0;
    } else if (by > height) {
        bx = xAt(height);
        by = height;
    }
    if (!std::isfinite(ax) || !std::isfinite(bx))
        return;

    double ys[4] = { ay, 0, 0, by };
    int count = 1;
    for (const double side : { 0.0, width }) {
        if ((ax < side) != (bx < side) && ax != side && bx != side) {
            const double y = ay + (by - ay) * ((side - ax) / (bx - ax));
            ys[count++] = std::clamp(y, std::min(ay, by), std::max(ay, by));
        }
    }
    ys[count] = by;
    // Two crossings at most: put them in the line's own order.
    if (count == 3 && (ay < by) != (ys[1] < ys[2]))
        std::swap(ys[1], ys[2]);
    auto xOn = [&](double y) {
        return std::clamp(ax + (bx - ax) * ((y - ay) / (by - ay)), 0.0, width);
    };
    for (int i = 0; i < count; ++i) {
        const double ya = ys[i], yb = ys[i + 1];
        const double xa = i == 0 ? std::clamp(ax, 0.0, width) : xOn(ya);
        const double xb = i + 1 == count ? std::clamp(bx, 0.0, width) : xOn(yb);
        // The pieces meet on the sides; each is straight in itself.
        const double mid = ax + (bx - ax) * (((ya + yb) / 2 - ay) / (by - ay));
        if (mid <= 0 || mid >= width) {
            const double side = mid <= 0 ? 0.0 : width;
            addClippedLine(float(side), float(ya), float(side), float(yb), sign);
        } else {
            addClippedLine(float(xa), float(ya), float(xb), float(yb), sign);
        }
    }
}

void CoverageAccumulator::addClippedLine(float x0, float y0, float x1, float y1, float sign)
{
    if (y0 == y1)
        return;
    // The cells take what a line adds to everything east of it: going down
    // the screen (y grows down), its right side is west.
    float direction = -sign;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = sign;
    }
    const float dxdy = (x1 - x0) / (y1 - y0);
    float x = x0;
    const int rowFirst = std::max(0, int(y0));
    const int rowEnd = std::min(m_height, int(std::ceil(y1)));
    const int lastCell = m_stride - 1;
    for (int row = rowFirst; row < rowEnd; ++row) {
        const float top = std::max(float(row), y0), bottom = std::min(float(row + 1), y1);
        const float dy = bottom - top;
        if (dy <= 0)
            continue;
        const float xNext = std::clamp(x0 + dxdy * (bottom - y0), 0.0f, float(m_width));
        const float d = dy * direction;
        float* cells = m_cells.data() + size_t(row) * size_t(m_stride);
        const float xl = std::min(x, xNext), xr = std::max(x, xNext);
        const int il = std::clamp(int(xl), 0, lastCell - 1);
        const int ir = std::clamp(int(std::ceil(xr)), il + 1, lastCell);
        if (ir <= il + 1) {
            // Within one cell: the trapezoid left of the line's middle.
            const float inside = 0.5f * (x + xNext) - float(il);
            cells[il] += d * (1 - inside);
            cells[il + 1] += d * inside;
        } else {
            // Across cells: a triangle in the first, equal slices in the
            // middle ones, the rest in the last.
            const float s = 1.0f / (xr - xl);
            const float fl = xl - float(il);
            const float a0 = 0.5f * s * (1 - fl) * (1 - fl);
            const float fr = xr - float(ir) + 1;
            const float am = 0.5f * s * fr * fr;
            cells[il] += d * a0;
            if (ir == il + 2) {
                cells[il + 1] += d * (1 - a0 - am);
            } else {
                const float a1 = s * (1.5f - fl);
                cells[il + 1] += d * (a1 - a0);
                for (int i = il + 2; i < ir - 1; ++i)
                    cells[i] += d * s;
                const float a2 = a1 + float(ir - il - 3) * s;
                cells[ir - 1] += d * (1 - a2 - am);
            }
            cells[ir] += d * am;
        }
        m_rowMin[size_t(row)] = std::min(m_rowMin[size_t(row)], il);
        m_rowMax[size_t(row)] = std::max(m_rowMax[size_t(row)], ir);
        x = xNext;
    }
}

void CoverageAccumulator::finishRow(int row, bool antialias, FillRule rule)
{
    const int first = m_rowMin[size_t(row)], last = m_rowMax[size_t(row)];
    float* cells = m_cells.data() + size_t(row) * size_t(m_stride);
    float winding = 0;
    uint8_t* out = m_coverage.data();
    for (int i = first; i <= last; ++i) {
        winding += cells[i];
        cells[i] = 0;
        float coverage = std::abs(winding);
        if (coverage > 1 && rule == FillRule::NonZero) {
            coverage = 1;
        } else if (coverage > 1) {
            // Odd-even: a region enclosed twice is a hole, as the outlines
            // the format's edges chain into are filled.
            coverage -= 2 * std::floor(coverage / 2);
            coverage = coverage > 1 ? 2 - coverage : coverage;
        }
        out[i] = antialias ? uint8_t(coverage * 255 + 0.5f) : (coverage >= 0.5f ? 255 : 0);
    }
}

} // namespace swf::raster
