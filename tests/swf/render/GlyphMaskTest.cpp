// Glyphs blended from coverage masks against the same glyphs filled from
// their edges where they lie: within the sub-pixel step's bound at every
// size, offset, turn and skew; masks kept apart by step, built only for
// glyphs used again, within their budgets, and drawn in their place among
// the fills, across the band split and never outside the target.
#include "swf/format/FontDefinition.h"
#include "swf/render/raster/GlyphMasks.h"
#include "swf/render/raster/ScanlineRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using swf::Matrix;
using swf::Rgba;
using swf::raster::ScanlineRenderer;
using swf::raster::ScanlineTarget;

// A closed run of quadratic curves through the corners' midpoints, on the
// glyph's fill side, in EM units.
void addLoop(swf::Glyph& glyph, const std::vector<std::pair<int32_t, int32_t>>& corners, bool curved)
{
    const size_t count = corners.size();
    for (size_t i = 0; i < count; ++i) {
        const auto [x0, y0] = corners[i];
        const auto [x1, y1] = corners[(i + 1) % count];
        const auto [x2, y2] = corners[(i + 2) % count];
        swf::ShapeEdge e;
        if (curved) {
            e = { (x0 + x1) / 2, (y0 + y1) / 2, x1, y1, (x1 + x2) / 2, (y1 + y2) / 2, true, 0, 1, 0 };
        } else {
            e = { x0, y0, 0, 0, x1, y1, false, 0, 1, 0 };
        }
        glyph.edges.push_back(e);
    }
}

// Three glyphs of a 1024 EM square above the baseline: a curved ring with a
// square hole, a thin slanted bar (long edges at an angle, a sharp corner),
// and a box with straight sides, where a step's error is at its largest.
std::shared_ptr<const swf::FontDefinition> testFont(size_t copies = 1)
{
    auto font = std::make_shared<swf::FontDefinition>();
    for (size_t copy = 0; copy < copies; ++copy) {
        const auto s = int32_t(copy % 7); // copies differ a little
        swf::Glyph ring;
        addLoop(ring, { { 0, -1024 }, { 1024 - s, -1024 }, { 1024, 0 }, { 0, 0 } }, true);
        addLoop(ring, { { 384, -640 }, { 384, -384 + s }, { 640, -384 }, { 640, -640 } }, false);
        swf::Glyph bar;
        addLoop(bar, { { 100 + s, 0 }, { 800, -1000 }, { 900, -1000 }, { 200, 0 } }, false);
        swf::Glyph box;
        addLoop(box, { { 64, -900 }, { 960, -900 + s }, { 960, -10 }, { 64, -10 } }, false);
        font->glyphs.push_back(std::move(ring));
        font->glyphs.push_back(std::move(bar));
        font->glyphs.push_back(std::move(box));
    }
    return font;
}

// A target inside a margin of untouched pixels.
struct Canvas {
    static constexpr int margin = 8;
    QImage whole, image; // image: the target's pixels alone, once drawn
    ScanlineTarget target;
    explicit Canvas(int width, int height)
        : whole(width + 2 * margin, height + 2 * margin, QImage::Format_ARGB32_Premultiplied)
    {
        whole.fill(0);
        const ptrdiff_t stride = whole.bytesPerLine() / 4;
        target = { reinterpret_cast<uint32_t*>(whole.bits()) + margin * stride + margin, width, height, stride };
    }
    // Takes the target's pixels into `image`; false when anything was
    // written into the margin.
    bool done()
    {
        image = whole.copy(margin, margin, target.width, target.height);
        QImage cleared = whole.copy();
        for (int y = margin; y < margin + target.height; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(cleared.scanLine(y)) + margin, target.width, 0u);
        return cleared.isNull() == false
            && std::all_of(cleared.constBits(), cleared.constBits() + cleared.sizeInBytes(), [](uchar v) { return v == 0; });
    }
};

// A glyph of `pixels` to the EM square under the linear part, its origin at (x, y).
Matrix placed(double pixels, const Matrix& linear, double x, double y)
{
    const double s = pixels / 1024;
    return { linear.a * s, linear.b * s, linear.c * s, linear.d * s, x, y };
}

struct LevelDifference {
    int largest = 0;
    double mean = 0; // over the pixels either image touches
};

LevelDifference difference(const QImage& a, const QImage& b)
{
    LevelDifference d;
    long sum = 0, touched = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (p[x] == 0 && q[x] == 0)
                continue;
            ++touched;
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((p[x] >> shift) & 0xff) - int((q[x] >> shift) & 0xff)));
            d.largest = std::max(d.largest, worst);
            sum += worst;
        }
    }
    d.mean = touched ? double(sum) / double(touched) : 0;
    return d;
}

// What a step may cost a glyph pixel, in levels of 255: the bound stated
// with the step.
constexpr int stepLargest = 16;
constexpr double stepMean = 1.6;

TEST(GlyphMasks, StayWithinTheStepsBoundOfTheGlyphWhereItIs)
{
    const auto font = testFont();
    const Rgba black { 0, 0, 0, 255 };
    struct Linear {
        const char* name;
        Matrix m;
    };
    const double t = 0.5;
    const Linear linears[] = { { "upright", { 1, 0, 0, 1, 0, 0 } },
        { "turned", { std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 0, 0 } },
        { "skewed", { 1, 0, -0.35, 1, 0, 0 } }, { "squeezed", { 1.3, 0, 0, 0.8, 0, 0 } } };
    constexpr int offsets = 13; // not a divisor of the steps: offsets fall between them
    LevelDifference worst;
    double meanSum = 0;
    int drawn = 0;
    for (const int pixels : { 5, 9, 13, 24, 40, 64 }) {
        for (const Linear& linear : linears) {
            // One renderer for every offset of a size and linear part: a
            // mask taken for another step would be off by up to a pixel.
            ScanlineRenderer masked;
            ScanlineRenderer edges;
            edges.setGlyphMasks(false);
            const int side = pixels * 2 + 8;
            for (size_t glyph = 0; glyph < font->glyphs.size(); ++glyph) {
                for (int i = 0; i < offsets * offsets; ++i) {
                    const double x = side / 3.0 + double(i % offsets) / offsets;
                    const double y = side * 0.75 + double(i / offsets) / offsets;
                    const Matrix m = placed(pixels, linear.m, x, y);
                    Canvas withMask(side, side), withEdges(side, side);
                    ASSERT_TRUE(masked.fillGlyph(withMask.target, font, glyph, m, black, true));
                    masked.flush();
                    ASSERT_TRUE(edges.fillGlyph(withEdges.target, font, glyph, m, black, true));
                    edges.flush();
                    withMask.done();
                    withEdges.done();
                    if (i == 0)
                        continue; // the first use is filled from edges
                    const LevelDifference d = difference(withMask.image, withEdges.image);
                    EXPECT_LE(d.largest, stepLargest)
                        << pixels << " px, " << linear.name << ", glyph " << glyph << ", at " << x << ", " << y;
                    worst.largest = std::max(worst.largest, d.largest);
                    meanSum += d.mean;
                    ++drawn;
                }
            }
            EXPECT_GT(masked.glyphMasks().builds(), 0u) << pixels << " px, " << linear.name;
        }
    }
    worst.mean = meanSum / drawn;
    EXPECT_LE(worst.mean, stepMean);
    RecordProperty("largest", worst.largest);
    RecordProperty("mean", std::to_string(worst.mean));
}

TEST(GlyphMasks, EachStepOfAGlyphHasItsOwnMask)
{
    const auto font = testFont();
    ScanlineRenderer renderer;
    Canvas canvas(80, 60);
    const Matrix upright { 1, 0, 0, 1, 0, 0 };
    // The first use of the glyph under the linear part fills its edges;
    // each later one at a new step builds that step's mask, and one at a
    // step already seen, in whatever pixel, builds nothing.
    const struct {
        double x, y;
        size_t builds;
    } uses[] = { { 20, 40, 0 }, { 20, 40, 1 }, { 20.5, 40, 2 }, { 20.5, 40.25, 3 }, { 21, 40, 3 }, { 33.5, 41.25, 3 },
        { 20 + 1.0 / 16, 40, 4 } };
    for (const auto& use : uses) {
        ASSERT_TRUE(renderer.fillGlyph(canvas.target, font, 0, placed(24, upright, use.x, use.y), { 0, 0, 0, 255 }, true));
        EXPECT_EQ(renderer.glyphMasks().builds(), use.builds) << "at " << use.x << ", " << use.y;
    }
    renderer.flush();
    EXPECT_TRUE(canvas.done());
}

// Glyphs that would not repay a mask keep being filled from their edges,
// exactly as without masks: a glyph zooming every frame, one drawn without
// anti-aliasing (quality 0 and 1), and one too large for a mask.
TEST(GlyphMasks, OnlyGlyphsDrawnAgainAsTheyWereGetMasks)
{
    const auto font = testFont();
    const Matrix upright { 1, 0, 0, 1, 0, 0 };
    struct Case {
        const char* name;
        bool antialias;
        int uses; // a frame
        std::function<Matrix(int frame)> place;
    };
    const Case cases[] = {
        { "zooming", true, 1, [&](int frame) { return placed(6 + frame * 0.37, upright, 30.3, 90.6); } },
        { "without anti-aliasing", false, 3, [&](int frame) { return placed(20, upright, 30 + frame * 0.1, 60.6); } },
        { "too large", true, 3, [&](int frame) { return placed(1e4, upright, -5000 + frame * 0.1, 3000); } },
    };
    for (const Case& c : cases) {
        ScanlineRenderer masked, edges;
        edges.setGlyphMasks(false);
        for (int frame = 0; frame < 40; ++frame) {
            Canvas withMask(120, 100), withEdges(120, 100);
            for (int use = 0; use < c.uses; ++use) {
                ASSERT_TRUE(masked.fillGlyph(withMask.target, font, 0, c.place(frame), { 200, 30, 0, 255 }, c.antialias));
                ASSERT_TRUE(edges.fillGlyph(withEdges.target, font, 0, c.place(frame), { 200, 30, 0, 255 }, c.antialias));
            }
            masked.flush();
            edges.flush();
            masked.forgetUnused();
            EXPECT_TRUE(withMask.done());
            withEdges.done();
            ASSERT_EQ(withMask.image, withEdges.image) << c.name << ", frame " << frame;
        }
        EXPECT_EQ(masked.glyphMasks().builds(), 0u) << c.name;
    }
}

// Thousands of distinct glyphs, each drawn twice a frame: the masks stay
// within their budgets however many the frames ask for, and the glyphs that
// find no room are filled from their edges.
TEST(GlyphMasks, StayWithinTheirBudgetsAndFillTheRestFromEdges)
{
    const auto font = testFont(1500);
    const Matrix upright { 1, 0, 0, 1, 0, 0 };
    ScanlineRenderer masked, edges;
    edges.setGlyphMasks(false);
    const swf::raster::GlyphMaskCache& cache = masked.glyphMasks();
    for (int frame = 0; frame < 3; ++frame) {
        Canvas withMask(400, 300), withEdges(400, 300);
        for (size_t glyph = 0; glyph < font->glyphs.size(); ++glyph) {
            const Matrix m = placed(40, upright, double(glyph * 37 % 360) + frame * 0.3, double(glyph * 53 % 280) + 30);
            for (int use = 0; use < 2; ++use) {
                ASSERT_TRUE(masked.fillGlyph(withMask.target, font, glyph, m, { 0, 0, 0, 40 }, true));
                ASSERT_TRUE(edges.fillGlyph(withEdges.target, font, glyph, m, { 0, 0, 0, 40 }, true));
            }
            EXPECT_LE(cache.size(), cache.limits().entries);
            EXPECT_LE(cache.bytes(), cache.limits().bytes);
        }
        masked.flush();
        edges.flush();
        masked.forgetUnused();
        EXPECT_TRUE(withMask.done());
        withEdges.done();
        EXPECT_LE(difference(withMask.image, withEdges.image).largest, stepLargest) << "frame " << frame;
    }
    EXPECT_GT(cache.builds(), 0u);
    EXPECT_GT(cache.bytes(), cache.limits().bytes / 2);
}

// Masks among other fills, cut by the target's sides and by the band
// split: a translucent glyph half off the left side, an opaque box over a
// large glyph (which must hide it), glyphs over the box, a row of glyphs
// across the rows where the bands meet; drawn in two bands, in one, and
// from edges alike.
TEST(GlyphMasks, KeepTheirPlaceAmongFillsAcrossSidesAndBands)
{
    const auto font = testFont();
    const Matrix turned { std::cos(0.3), std::sin(0.3), -std::sin(0.3), std::cos(0.3), 0, 0 };
    auto draw = [&](ScanlineRenderer& renderer, Canvas& canvas) {
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_TRUE(renderer.fillGlyph(canvas.target, font, 2, placed(40, { 1, 0, 0, 1, 0, 0 }, 70.4, 88.3),
                { 0, 0, 0, 255 }, true));
            const Rgba colors[] = { { 200, 0, 0, 128 }, { 0, 90, 200, 255 } };
            for (int i = 0; i < 24; ++i) {
                const Matrix m = placed(i % 2 ? 14 : 30, turned, -9.7 + i * 9.3, 52.4 + (i % 3) * 3.1);
                ASSERT_TRUE(renderer.fillGlyph(canvas.target, font, size_t(i) % 3, m, colors[i % 2], true));
            }
            const QList<QPolygonF> box { QPolygonF({ { 60, 20 }, { 120, 20 }, { 120, 90 }, { 60, 90 } }) };
            ASSERT_TRUE(renderer.fillPolygons(canvas.target, box, swf::raster::FillRule::EvenOdd, { 255, 255, 255, 255 }, true));
            ASSERT_TRUE(renderer.fillGlyph(canvas.target, font, 0, placed(20, turned, 80.2, 110.7), { 0, 0, 0, 255 }, true));
        }
        renderer.flush();
        EXPECT_TRUE(canvas.done());
    };
    ScanlineRenderer bands, oneBand, edges;
    bands.setParallel(true, 0);
    oneBand.setParallel(false);
    edges.setGlyphMasks(false);
    Canvas inBands(200, 120), inOneBand(200, 120), fromEdges(200, 120);
    draw(bands, inBands);
    draw(oneBand, inOneBand);
    draw(edges, fromEdges);
    EXPECT_GT(bands.glyphMasks().builds(), 0u);
    EXPECT_EQ(inBands.image, inOneBand.image);
    EXPECT_LE(difference(inOneBand.image, fromEdges.image).largest, stepLargest);
    // The box hides the large glyph drawn before it, as a mask the second
    // time; the row of glyphs stays above y = 70.
    for (int y = 72; y < 88; ++y) {
        for (int x = 62; x < 118; ++x)
            ASSERT_EQ(inOneBand.image.pixel(x, y) | 0xff000000u, 0xffffffffu) << x << ", " << y;
    }
}

// Text zoomed near the largest stretch placed: the glyphs off the target
// are left out before their curves are flattened, so they make no points;
// one across the target still draws.
TEST(GlyphsAtExtremeZoom, OffTheTargetMakeNoPoints)
{
    const auto font = testFont();
    ScanlineRenderer renderer;
    Canvas canvas(100, 80);
    const Matrix upright { 1, 0, 0, 1, 0, 0 };
    const double pixels = 1e6 * 1024 / 2; // a stretch of half a million
    for (size_t glyph = 0; glyph < font->glyphs.size(); ++glyph) {
        for (const auto& [x, y] : { std::pair { 6e8, 40.0 }, { -6e8, 40.0 }, { 50.0, 6e8 }, { 50.0, -5e8 } })
            ASSERT_TRUE(renderer.fillGlyph(canvas.target, font, glyph, placed(pixels, upright, x, y), { 0, 0, 0, 255 }, true));
    }
    renderer.flush();
    EXPECT_EQ(renderer.glyphs().flatPoints(), 0u);
    // The ring's edge crosses the target: its flattened outline is made.
    ASSERT_TRUE(renderer.fillGlyph(canvas.target, font, 0, placed(pixels, upright, 50 - pixels / 2, 40), { 0, 0, 0, 255 }, true));
    renderer.flush();
    EXPECT_GT(renderer.glyphs().flatPoints(), 0u);
    EXPECT_TRUE(canvas.done());
}

} // namespace
