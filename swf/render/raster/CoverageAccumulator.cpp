#include "swf/render/raster/CoverageAccumulator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace swf::raster {

void CoverageAccumulator::begin(int left, int top, int width, int height)
{
    beginBand(left, top, width, height, top, top + std::max(height, 0));
}

void CoverageAccumulator::beginBand(int left, int top, int width, int height, int bandTop, int bandBottom)
{
    m_left = left;
    m_top = top;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_rowFirst = std::clamp(bandTop - top, 0, m_height);
    m_rowEnd = std::clamp(bandBottom - top, m_rowFirst, m_height);
    const size_t rows = size_t(m_rowEnd - m_rowFirst);
    m_stride = m_width + 2;
    const size_t cells = size_t(m_stride) * rows;
    if (m_cells.size() < cells)
        m_cells.resize(cells, 0.0f);
    m_rowWords = (m_stride + wordBits - 1) / wordBits + 1;
    const size_t words = size_t(m_rowWords) * rows;
    if (m_marks.size() < words)
        m_marks.resize(words, 0);
    if (m_coverage.size() < size_t(m_stride))
        m_coverage.resize(size_t(m_stride));
}

void CoverageAccumulator::addLine(double x0, double y0, double x1, double y1, float sign)
{
    const double points[] = { x0, y0, x1, y1 };
    addPolyline(points, 2, sign);
}

void CoverageAccumulator::addPolyline(const double* points, size_t count, float sign)
{
    const double left = m_left, top = m_top, width = m_width, height = m_height;
    for (size_t p = 0; p + 1 < count; ++p) {
        const double* from = points + 2 * p;
        const double x0 = from[0] - left, y0 = from[1] - top, x1 = from[2] - left, y1 = from[3] - top;
        // Most lines lie wholly inside: they need no clipping, and the
        // clipping would hand them on unchanged.
        if (x0 >= 0 && x0 <= width && x1 >= 0 && x1 <= width && y0 >= 0 && y0 <= height && y1 >= 0 && y1 <= height) {
            if (y0 != y1)
                addClippedLine(float(x0), float(y0), float(x1), float(y1), sign);
        } else {
            clipLine(x0, y0, x1, y1, sign);
        }
    }
}

void CoverageAccumulator::clipLine(double x0, double y0, double x1, double y1, float sign)
{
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

namespace {

// Sets the marks of cells first..last (not negative) in a row's words.
inline void markCells(uint64_t* marks, int first, int last)
{
    constexpr unsigned wordBits = 64;
    // Most lines cross a row within a few cells: their marks are set in one
    // unaligned word from the byte of the first, wherever it lies (the row's
    // spare word takes what runs past its last cell's).
    if constexpr (std::endian::native == std::endian::little) {
        if (last - first < int(wordBits) - 7) {
            unsigned char* bytes = reinterpret_cast<unsigned char*>(marks) + unsigned(first) / 8;
            uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            word |= ((uint64_t(2) << unsigned(last - first)) - 1) << (unsigned(first) % 8);
            std::memcpy(bytes, &word, sizeof word);
            return;
        }
    }
    const unsigned firstWord = unsigned(first) / wordBits, lastWord = unsigned(last) / wordBits;
    const uint64_t head = ~uint64_t(0) << (unsigned(first) % wordBits);
    const uint64_t tail = ~uint64_t(0) >> (wordBits - 1 - unsigned(last) % wordBits);
    if (firstWord == lastWord) {
        marks[firstWord] |= head & tail;
        return;
    }
    marks[firstWord] |= head;
    for (unsigned w = firstWord + 1; w < lastWord; ++w)
        marks[w] = ~uint64_t(0);
    marks[lastWord] |= tail;
}

// Sets the marks of cells first and first + 1, as markCells(marks, first,
// first + 1) would: the row's spare word takes a second cell past its last.
inline void markTwoCells(uint64_t* marks, int first)
{
    if constexpr (std::endian::native != std::endian::little) {
        markCells(marks, first, first + 1);
        return;
    }
    unsigned char* bytes = reinterpret_cast<unsigned char*>(marks) + unsigned(first) / 8;
    uint16_t pair;
    std::memcpy(&pair, bytes, sizeof pair);
    pair = uint16_t(pair | (3u << (unsigned(first) % 8)));
    std::memcpy(bytes, &pair, sizeof pair);
}

// The least whole number not below x, for x from 0 to 2^31; cheaper than
// std::ceil, which also has to handle what lies beyond.
inline int ceilOfPositive(float x)
{
    const int whole = int(x);
    return whole + (float(whole) < x);
}

// What a line adds to one row's cells, from x to xNext (both clamped to
// 0..lastCell - 1), with d its height in the row times its direction.
inline void crossRow(float* cells, uint64_t* marks, float x, float xNext, float d, int lastCell)
{
    const float xl = std::min(x, xNext), xr = std::max(x, xNext);
    const int il = std::clamp(int(xl), 0, lastCell - 1);
    // Within one cell when xr does not pass il + 1: the same test as its
    // ceiling being at most il + 1 (and taking a position that is not a
    // number the same way), without taking the ceiling.
    if (!(xr > float(il + 1))) {
        // The trapezoid left of the line's middle.
        const float inside = 0.5f * (x + xNext) - float(il);
        cells[il] += d * (1 - inside);
        cells[il + 1] += d * inside;
        markTwoCells(marks, il);
        return;
    }
    // Across cells: a triangle in the first, equal slices in the middle
    // ones, the rest in the last.
    const int ir = std::clamp(ceilOfPositive(xr), il + 1, lastCell);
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
    markCells(marks, il, ir);
}

} // namespace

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
    const int rowFirst = std::max(m_rowFirst, int(y0));
    const int rowEnd = std::min(m_rowEnd, ceilOfPositive(y1));
    if (rowFirst >= rowEnd)
        return; // wholly outside the band kept
    const float dxdy = (x1 - x0) / (y1 - y0);
    const float width = float(m_width);
    // Starting below the line's first row, x is where the row above left it,
    // computed as that row did.
    float x = rowFirst > int(y0) ? std::clamp(x0 + dxdy * (float(rowFirst) - y0), 0.0f, width) : x0;
    const int lastCell = m_stride - 1;
    // Held apart from the members: the stores below could otherwise be
    // taken to change them.
    const size_t stride = size_t(m_stride), rowWords = size_t(m_rowWords);
    float* cells = m_cells.data() + size_t(rowFirst - m_rowFirst) * stride;
    Word* marks = m_marks.data() + size_t(rowFirst - m_rowFirst) * rowWords;
    // Rows are counted in floats too: whole numbers this small convert
    // exactly, and stepping saves converting each.
    float rowTop = float(rowFirst);
    for (int row = rowFirst; row < rowEnd; ++row, rowTop += 1, cells += stride, marks += rowWords) {
        const float top = std::max(rowTop, y0), bottom = std::min(rowTop + 1, y1);
        const float dy = bottom - top;
        if (dy <= 0)
            continue;
        const float xNext = std::clamp(x0 + dxdy * (bottom - y0), 0.0f, width);
        crossRow(cells, marks, x, xNext, dy * direction, lastCell);
        x = xNext;
    }
}

bool CoverageAccumulator::markedStretch(const Word* marks, int& first, int& end) const
{
    int w = 0;
    while (w < m_rowWords && marks[w] == 0)
        ++w;
    if (w == m_rowWords)
        return false;
    first = w * wordBits + __builtin_ctzll(marks[w]);
    int last = m_rowWords - 1;
    while (marks[last] == 0)
        --last;
    end = last * wordBits + wordBits - __builtin_clzll(marks[last]);
    return true;
}

namespace {

// sumCells for one rule: the winding stays in a register, where the stores
// of coverage bytes, which may alias anything, would otherwise make it go
// through memory for every cell.
template <bool antialias, FillRule rule>
void sumCellsBy(float* cells, int first, int end, float& winding, uint8_t* out)
{
    float running = winding;
    for (int i = first; i < end; ++i) {
        running += cells[i];
        cells[i] = 0;
        out[i] = coverageLevel(running, antialias, rule);
    }
    winding = running;
}

} // namespace

void CoverageAccumulator::sumCells(float* cells, int first, int end, float& winding, bool antialias, FillRule rule)
{
    uint8_t* out = m_coverage.data();
    if (rule == FillRule::EvenOdd) {
        if (antialias)
            sumCellsBy<true, FillRule::EvenOdd>(cells, first, end, winding, out);
        else
            sumCellsBy<false, FillRule::EvenOdd>(cells, first, end, winding, out);
    } else if (antialias) {
        sumCellsBy<true, FillRule::NonZero>(cells, first, end, winding, out);
    } else {
        sumCellsBy<false, FillRule::NonZero>(cells, first, end, winding, out);
    }
}

} // namespace swf::raster
