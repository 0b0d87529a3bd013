#include "swf/movie/BitmapPixels.h"

#include <algorithm>
#include <cstddef>

namespace swf {

namespace {

// A range [start, start + length) cut to [0, size); empty when it misses.
struct Span {
    int start, length;
};

Span clip(int64_t start, int64_t length, int size)
{
    const int64_t from = std::max<int64_t>(start, 0);
    const int64_t to = std::min<int64_t>(start + std::max<int64_t>(length, 0), size);
    return to > from ? Span { int(from), int(to - from) } : Span { 0, 0 };
}

} // namespace

BitmapPixels::BitmapPixels(int width, int height, bool transparent, uint32_t fill)
    : m_width(width), m_height(height), m_transparent(transparent)
{
    m_argb.assign(size_t(width) * size_t(height), stored(fill));
}

BitmapPixels::BitmapPixels(const Image& image, bool transparent)
    : m_width(int(image.width)), m_height(int(image.height)), m_transparent(transparent)
{
    m_argb.reserve(image.pixels.size());
    for (uint32_t p : image.pixels) {
        const uint32_t a = p >> 24;
        auto unscale = [a](uint32_t c) { return a ? std::min<uint32_t>((c * 255 + a / 2) / a, 255) : 0; };
        const uint32_t r = unscale(p >> 16 & 0xFF), g = unscale(p >> 8 & 0xFF), b = unscale(p & 0xFF);
        m_argb.push_back(stored(a << 24 | r << 16 | g << 8 | b));
    }
}

uint32_t BitmapPixels::pixel32(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_argb[size_t(y) * size_t(m_width) + size_t(x)];
}

void BitmapPixels::setPixel32(int x, int y, uint32_t argb)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_argb[size_t(y) * size_t(m_width) + size_t(x)] = stored(argb);
}

void BitmapPixels::setPixel(int x, int y, uint32_t rgb)
{
    setPixel32(x, y, (pixel32(x, y) & 0xFF000000u) | (rgb & 0xFFFFFFu));
}

void BitmapPixels::fillRect(int x, int y, int width, int height, uint32_t argb)
{
    const Span columns = clip(x, width, m_width), rows = clip(y, height, m_height);
    for (int row = rows.start; row < rows.start + rows.length; ++row) {
        auto begin = m_argb.begin() + std::ptrdiff_t(size_t(row) * size_t(m_width) + size_t(columns.start));
        std::fill(begin, begin + columns.length, stored(argb));
    }
}

void BitmapPixels::copyPixels(const BitmapPixels& source, int x, int y, int width, int height, int toX, int toY)
{
    // Cut the rectangle to the source, then its image to this bitmap.
    const Span fromColumns = clip(x, width, source.m_width), fromRows = clip(y, height, source.m_height);
    // Points anywhere in the 32-bit range: their difference needs 64 bits.
    const int64_t shiftX = int64_t(toX) - x, shiftY = int64_t(toY) - y;
    const Span columns = clip(fromColumns.start + shiftX, fromColumns.length, m_width);
    const Span rows = clip(fromRows.start + shiftY, fromRows.length, m_height);
    if (columns.length == 0 || rows.length == 0 || fromColumns.length == 0 || fromRows.length == 0)
        return;
    // A copy within one bitmap may overlap: read from a copy of the rows.
    const std::vector<uint32_t> copy = &source == this ? m_argb : std::vector<uint32_t> {};
    const std::vector<uint32_t>& from = &source == this ? copy : source.m_argb;
    for (int row = rows.start; row < rows.start + rows.length; ++row) {
        const size_t sourceRow = size_t(row - shiftY) * size_t(source.m_width);
        for (int column = columns.start; column < columns.start + columns.length; ++column)
            m_argb[size_t(row) * size_t(m_width) + size_t(column)] = stored(from[sourceRow + size_t(column - shiftX)]);
    }
}

void BitmapPixels::composite(const Image& layer, int x, int y)
{
    const Span columns = clip(x, layer.width, m_width), rows = clip(y, layer.height, m_height);
    for (int row = rows.start; row < rows.start + rows.length; ++row) {
        const uint32_t* from = layer.pixels.data() + size_t(row - y) * layer.width;
        uint32_t* to = m_argb.data() + size_t(row) * size_t(m_width);
        for (int column = columns.start; column < columns.start + columns.length; ++column) {
            const uint32_t source = from[column - x];
            const uint32_t sourceAlpha = source >> 24;
            if (sourceAlpha == 0)
                continue;
            const uint32_t below = to[column];
            // What shows of the pixel below, in alpha units of 255 * 255.
            const uint32_t belowWeight = (below >> 24) * (255 - sourceAlpha);
            const uint32_t alpha = sourceAlpha * 255 + belowWeight;
            uint32_t result = stored(((alpha + 127) / 255) << 24);
            for (int shift : { 16, 8, 0 }) {
                const uint32_t premultiplied = (source >> shift & 0xFF) * 255 * 255 + (below >> shift & 0xFF) * belowWeight;
                result |= std::min<uint32_t>((premultiplied + alpha / 2) / alpha, 255) << shift;
            }
            to[column] = result;
        }
    }
}

Image BitmapPixels::premultiplied() const
{
    Image image;
    image.width = uint32_t(m_width);
    image.height = uint32_t(m_height);
    image.pixels.reserve(m_argb.size());
    for (uint32_t p : m_argb)
        image.pixels.push_back(premultipliedPixel(p >> 24, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF));
    return image;
}

} // namespace swf
