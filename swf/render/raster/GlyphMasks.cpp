#include "swf/render/raster/GlyphMasks.h"

#include "swf/render/raster/Compositing.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace swf::raster {

namespace {

// What an entry costs besides its coverage: the entry, its key and the
// index's node, about.
constexpr size_t entryOverhead = 160;
// Glyphs seen under a linear part without a mask yet.
constexpr size_t seenEntries = 8192;

} // namespace

size_t GlyphMaskKey::Hash::operator()(const GlyphMaskKey& key) const
{
    size_t h = std::hash<const void*> {}(key.owner);
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x9E3779B97F4A7C15ull + (h >> 29); };
    mix(key.glyph | uint64_t(key.steps) << 32);
    for (const double v : { key.a, key.b, key.c, key.d })
        mix(std::bit_cast<uint64_t>(v));
    return h;
}

GlyphMaskCache::GlyphMaskCache(Limits limits)
    : m_limits(limits)
    , m_masks({ limits.entries, limits.bytes }, BoundedCache<GlyphMask, GlyphMaskKey>::Sparing::Frame)
    , m_seen({ seenEntries, seenEntries }, BoundedCache<Seen, GlyphMaskKey>::Sparing::Newest)
{
}

bool GlyphMaskCache::wanted(const GlyphMaskKey& key, const std::shared_ptr<const void>& owner)
{
    const GlyphMaskKey linear = linearKey(key);
    if (const Seen* seen = m_seen.find(linear))
        return !seen->tooLarge;
    m_seen.add(linear, owner, std::make_unique<Seen>(), 1);
    return false;
}

const GlyphMask* GlyphMaskCache::build(const GlyphMaskKey& key, const std::shared_ptr<const void>& owner,
    const double* points, const std::vector<RecordedPolyline>& polylines, double minX, double minY, double maxX,
    double maxY)
{
    // The pixels the outline may touch, as the fill's box would take them.
    const double left = std::floor(minX), top = std::floor(minY);
    const double width = std::ceil(maxX) + 1 - left, height = std::ceil(maxY) - top;
    // A glyph whose outline lies far from its origin would place its mask
    // past what the target's int coordinates hold.
    constexpr double farthest = 1 << 28;
    if (!(width <= maxMaskSide && height <= maxMaskSide && std::abs(left) <= farthest && std::abs(top) <= farthest)) {
        if (Seen* seen = m_seen.find(linearKey(key)))
            seen->tooLarge = true;
        return nullptr;
    }
    auto mask = std::make_unique<GlyphMask>();
    mask->left = int(left);
    mask->top = int(top);
    mask->width = std::max(int(width), 0);
    mask->height = std::max(int(height), 0);
    const size_t weight = size_t(mask->width) * size_t(mask->height) + entryOverhead;
    if (!m_masks.roomFor(weight))
        return nullptr;
    mask->coverage.assign(size_t(mask->width) * size_t(mask->height), 0);
    m_coverage.begin(mask->left, mask->top, mask->width, mask->height);
    for (const RecordedPolyline& line : polylines) {
        if (line.end > line.first)
            m_coverage.addPolyline(points + 2 * size_t(line.first), line.end - line.first, line.sign);
    }
    // Filled as the glyph's edges are: anti-aliased, odd-even.
    uint8_t* coverage = mask->coverage.data();
    const int maskLeft = mask->left, maskTop = mask->top, maskWidth = mask->width;
    auto at = [=](int y, int x) { return coverage + ptrdiff_t(y - maskTop) * maskWidth + (x - maskLeft); };
    m_coverage.sweepRuns(
        true, FillRule::EvenOdd,
        [&](int y, int x, int count, const uint8_t* levels) { std::memcpy(at(y, x), levels, size_t(count)); },
        [&](int y, int x, int count, uint8_t level) { std::memset(at(y, x), level, size_t(count)); });
    return &m_masks.add(key, owner, std::move(mask), weight);
}

void drawGlyphMasks(
    const ScanlineBatch& batch, const RecordedGroup& group, const ScanlineTarget& target, int bandTop, int bandBottom)
{
    const uint32_t color = batch.fills[group.firstFill].paint.color();
    for (uint32_t i = group.firstGlyphMask; i < group.endGlyphMask; ++i) {
        const RecordedGlyphMask& placed = batch.glyphMasks[i];
        const GlyphMask& mask = *placed.mask;
        const int top = std::max({ placed.y, bandTop, 0 });
        const int bottom = std::min({ placed.y + mask.height, bandBottom, target.height });
        const int left = std::max(placed.x, 0), right = std::min(placed.x + mask.width, target.width);
        if (left >= right)
            continue;
        for (int y = top; y < bottom; ++y) {
            blendSolid(target.pixels + ptrdiff_t(y) * target.stride + left,
                mask.coverage.data() + ptrdiff_t(y - placed.y) * mask.width + (left - placed.x), right - left, color);
        }
    }
}

} // namespace swf::raster
