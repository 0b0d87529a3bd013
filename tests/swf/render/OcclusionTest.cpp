// Pixels hidden by a later opaque fill are not painted: the picture must
// stay byte for byte what painting every group in turn gives, and what is
// taken as hidden must be what the accumulator covers whole.
#include "swf/render/MovieBitmaps.h"
#include "swf/render/raster/BandPainter.h"
#include "swf/render/raster/CoverageAccumulator.h"
#include "swf/render/raster/GradientTable.h"
#include "swf/render/raster/OcclusionMap.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace swf::raster;

using Contour = std::vector<std::pair<double, double>>;

// Corners of a width × height rectangle rotated by angle radians about its centre (cx, cy), in
// order round the outline; with angle 0, cx 32 and width 80 the x values are -8 and 72, so such a
// rectangle can reach past the frame.
Contour turnedRectangle(double cx, double cy, double width, double height, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    Contour contour;
    // Unit corners are scaled by width and height before the rotation, so one angle turns
    // rectangles of any proportions alike.
    constexpr std::pair<double, double> corners[] = { { -0.5, -0.5 }, { 0.5, -0.5 }, { 0.5, 0.5 }, { -0.5, 0.5 } };
    for (const auto& [x, y] : corners)
        contour.push_back({ cx + c * x * width - s * y * height, cy + s * x * width + c * y * height });
    return contour;
}

// A star of 2 × points vertices alternating between radius and 0.45 × radius, each π / points
// further round; five points give ten vertices 36 degrees apart, with the outline concave at every
// inner vertex.
Contour star(double cx, double cy, double radius, int points, double angle)
{
    Contour contour;
    for (int k = 0; k < 2 * points; ++k) {
        const double r = k % 2 ? radius * 0.45 : radius, a = angle + M_PI * k / points;
        contour.push_back({ cx + r * std::cos(a), cy + r * std::sin(a) });
    }
    return contour;
}

// One fill to record: its closed contours, all painted with one paint.
struct SceneFill {
    std::vector<Contour> contours;
    FillPaint paint;
};

// Groups recorded into a batch by hand, as the renderer records them: points
// in target pixels, each contour one closed polyline.
struct BatchMaker {
    // Only the frame size matters while recording; drawn and drawnGroupByGroup take their own copy
    // of the target and point it at their own pixels.
    ScanlineTarget target;
    ScanlineBatch batch;

    // Appends one group holding the given fills. Each fill's polylines and points go after all
    // earlier ones, so the indices recorded stay valid when the batch is later copied or has its
    // group list trimmed.
    void group(const std::vector<SceneFill>& fills, bool antialias = true, FillRule rule = FillRule::EvenOdd,
        std::shared_ptr<const MaskCoverage> mask = {})
    {
        // The group's fill range begins at the current fill count and is closed by endFill once
        // every fill is added; its pixel box is then widened by min and max over each fill's box.
        RecordedGroup group { uint32_t(batch.fills.size()), 0, target.width, target.height, 0, 0, antialias, rule,
            std::move(mask) };
        for (const SceneFill& fill : fills) {
            // The extremes start past any coordinate, so the first point sets them.
            double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
            const auto firstPolyline = uint32_t(batch.polylines.size());
            for (const Contour& contour : fill.contours) {
                // Points are stored flat as x, y pairs, so half the array's length is the index of
                // the next point.
                const auto first = uint32_t(batch.points.size() / 2);
                // k runs one past the last vertex and wraps to vertex 0, so every contour is
                // written closed: a four-corner rectangle becomes five points.
                for (size_t k = 0; k <= contour.size(); ++k) {
                    const auto& [x, y] = contour[k % contour.size()];
                    batch.points.insert(batch.points.end(), { x, y });
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
                // Each polyline gets sign 1, which is passed on as its sign when coverage is
                // accumulated.
                batch.polylines.push_back({ first, uint32_t(batch.points.size() / 2), 1.0f });
            }
            // pixelBox turns the extremes of all the fill's contours into the whole-pixel box
            // recorded with it.
            const PixelBox box = pixelBox(minX, minY, maxX, maxY, target);
            batch.fills.push_back(
                { fill.paint, box.left, box.top, box.right, box.bottom, firstPolyline, uint32_t(batch.polylines.size()) });
            group.left = std::min(group.left, box.left);
            group.top = std::min(group.top, box.top);
            group.right = std::max(group.right, box.right);
            group.bottom = std::max(group.bottom, box.bottom);
        }
        group.endFill = uint32_t(batch.fills.size());
        batch.groups.push_back(std::move(group));
    }
};

// Only the colour is set; the type stays at FillStyle's default.
swf::FillStyle solidStyle(swf::Rgba color)
{
    swf::FillStyle style;
    style.color = color;
    return style;
}

// A linear gradient across the frame from one colour to another.
swf::FillStyle gradientStyle(swf::Rgba from, swf::Rgba to, double width, double angle = 0.4)
{
    swf::FillStyle style;
    style.type = swf::FillType::LinearGradient;
    style.gradient.stops = { { 0, from }, { 255, to } };
    // The SWF gradient square is 32768 units across, so scaling by width / 32768 makes it span
    // width pixels: for the 64-pixel frame that is 1/512. The rotation turns the ramp off the
    // axes, and the translation centres it at (width / 2, 30).
    const double s = width / 32768;
    style.matrix = { s * std::cos(angle), s * std::sin(angle), -s * std::sin(angle), s * std::cos(angle), width / 2, 30 };
    return style;
}

// A bitmap fill of the given id, scaled by scale, rotated by angle and moved by (tx, ty).
swf::FillStyle bitmapStyle(uint16_t id, swf::FillType type, double scale, double angle, double tx, double ty)
{
    swf::FillStyle style;
    style.type = type;
    style.bitmapId = id;
    style.matrix = { scale * std::cos(angle), scale * std::sin(angle), -scale * std::sin(angle), scale * std::cos(angle),
        tx, ty };
    return style;
}

// Bitmap 1 opaque, bitmap 2 the same with one pixel half let through.
class Bitmaps {
public:
    // Builds two 8 × 8 bitmaps in a movie's dictionary and hands that movie to
    // MovieBitmaps::reset.
    Bitmaps()
    {
        swf::Movie movie;
        for (const uint16_t id : { 1, 2 }) {
            auto definition = std::make_shared<swf::BitmapDefinition>();
            definition->id = id;
            definition->image.width = definition->image.height = 8;
            for (uint32_t i = 0; i < 64; ++i)
                definition->image.pixels.push_back(0xff000000u | (i * 37 % 256) << 16 | (i * 11 % 256) << 8 | (255 - i * 3));
            if (id == 2)
                definition->image.pixels[27] = 0x80402010u;
            movie.dictionary.emplace(id, std::shared_ptr<const swf::BitmapDefinition>(std::move(definition)));
        }
        bitmaps.reset(movie);
    }
    swf::MovieBitmaps bitmaps;
};

// What a banded drawing gives: the pixels, and the hidden counts the painters reported.
struct Painting {
    std::vector<uint32_t> pixels;
    BandPainter::Hidden hidden;
};

// An opaque grey start, so pixels no group touches still compare exactly.
constexpr uint32_t background = 0xff808080u;

// The batch drawn in bands split at `split` (the frame's height: one band).
Painting drawn(const ScanlineBatch& batch, ScanlineTarget target, int split)
{
    Painting painting { std::vector<uint32_t>(size_t(target.width * target.height), background), {} };
    target.pixels = painting.pixels.data();
    // One painter per band. When split equals the height, the lower band is empty and the upper
    // one draws everything.
    BandPainter upper, lower;
    upper.draw(batch, target, 0, split);
    lower.draw(batch, target, split, target.height);
    // The hidden counts of both bands are added, so a case is judged over the whole frame whatever
    // the split.
    painting.hidden = { upper.hidden().fills + lower.hidden().fills, upper.hidden().pixels + lower.hidden().pixels };
    return painting;
}

// Each group in a batch of its own, where nothing can hide it.
std::vector<uint32_t> drawnGroupByGroup(const ScanlineBatch& batch, ScanlineTarget target)
{
    std::vector<uint32_t> pixels(size_t(target.width * target.height), background);
    target.pixels = pixels.data();
    // The copy keeps every fill, polyline and point, so a group's indices still resolve when it is
    // the only group left.
    ScanlineBatch one = batch;
    BandPainter painter;
    for (const RecordedGroup& group : batch.groups) {
        // With one group in the batch, no later group exists to cover it, so the painter must
        // report nothing hidden; this gives the reference picture.
        one.groups = { group };
        painter.draw(one, target, 0, target.height);
        EXPECT_EQ(painter.hidden().fills + painter.hidden().pixels, 0u);
    }
    return pixels;
}

// What a case expects the banded painting to report: no hidden counts, some hidden pixels, or at
// least one fill hidden whole.
enum class Hides { Nothing, Pixels, WholeFill };

struct OcclusionCase {
    const char* name;
    Hides hides;
    // Records the case's groups into the maker, using the case's own gradient table cache and the
    // shared bitmaps.
    std::function<void(BatchMaker&, GradientTableCache&, const swf::BitmapSource&)> build;
};

TEST(Occlusion, HiddenPixelsAreSkippedAndThePictureStaysTheSame)
{
    constexpr int width = 64, height = 48;
    const Bitmaps source;
    const swf::Matrix identity;
    const swf::ColorTransform plain;
    auto solid = [&](GradientTableCache& tables, swf::Rgba color) {
        return FillPaint(solidStyle(color), plain, identity, tables);
    };
    auto gradient = [&](GradientTableCache& tables, uint8_t alpha = 255) {
        return FillPaint(gradientStyle({ 250, 20, 40, 255 }, { 10, 90, 240, alpha }, width), plain, identity, tables);
    };
    auto picture = [&](GradientTableCache& tables, const swf::BitmapSource& bitmaps, uint16_t id, swf::FillType type,
                       double angle, const swf::ColorTransform& tint = {}) {
        return FillPaint(bitmapStyle(id, type, 3.5, angle, 20, 6), tint, identity, tables, { &bitmaps, true });
    };
    // A slightly turned 80 × 70 rectangle centred on the 64 × 48 frame, so the lower fill covers
    // every pixel; middle lies inside it.
    const Contour frame = turnedRectangle(32, 24, 80, 70, 0.1);
    const Contour middle = turnedRectangle(31.3, 22.6, 34.2, 27.9, 0.45);
    swf::ColorTransform halfAlpha, lifted;
    // Alpha times 0.5 turns 255 into 127.5, well short of opaque, so a picture tinted with
    // halfAlpha can hide nothing.
    halfAlpha.aMul = 0.5;
    lifted.aMul = 0.5;
    lifted.aAdd = 160; // alpha 255 still comes out whole
    // A mask shaped as an ellipse centred near the frame's middle, 19.5 by 15.3 pixels in radius.
    const std::shared_ptr<const MaskCoverage> circle = [&] {
        QPainterPath area;
        area.addEllipse(QPointF(30, 24), 19.5, 15.3);
        CoverageAccumulator cells;
        return MaskCoverage::fromArea(area, width, height, true, cells);
    }();

    const std::vector<OcclusionCase> cases = {
        { "an opaque turned picture over another", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource& b) {
                m.group({ { { turnedRectangle(28, 20, 30, 26, -0.3) },
                    picture(t, b, 1, swf::FillType::ClippedBitmap, -0.3) } });
                m.group({ { { turnedRectangle(36, 26, 28, 26, 0.5) }, picture(t, b, 1, swf::FillType::ClippedBitmap, 0.5) } });
            } },
        { "a translucent colour hides nothing", Hides::Nothing,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                m.group({ { { frame }, gradient(t) } });
                // Alpha 254 is one level short of opaque, and that alone keeps the occluder from
                // hiding anything.
                m.group({ { { middle }, solid(t, { 20, 200, 30, 254 }) } });
            } },
        { "a picture with a translucent pixel hides nothing", Hides::Nothing,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource& b) {
                m.group({ { { frame }, gradient(t) } });
                m.group({ { { middle }, picture(t, b, 2, swf::FillType::RepeatingBitmap, 0.2) } });
            } },
        { "a tint with alpha below one hides nothing", Hides::Nothing,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource& b) {
                m.group({ { { frame }, gradient(t) } });
                m.group({ { { middle }, picture(t, b, 1, swf::FillType::ClippedBitmap, 0.2, halfAlpha) } });
            } },
        { "a tint that keeps alpha whole hides", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource& b) {
                m.group({ { { frame }, gradient(t) } });
                m.group({ { { middle }, picture(t, b, 1, swf::FillType::ClippedBitmap, 0.2, lifted) } });
            } },
        { "a repeating unsmoothed picture hides", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource& b) {
                m.group({ { { frame }, gradient(t) } });
                m.group({ { { middle }, picture(t, b, 1, swf::FillType::NonSmoothedRepeatingBitmap, 1.1) } });
            } },
        { "a masked occluder hides nothing", Hides::Nothing,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                m.group({ { { frame }, gradient(t) } });
                // The occluder is clipped by the circle, so its coverage under the mask cannot
                // count as whole.
                m.group({ { { middle }, solid(t, { 20, 200, 30, 255 }) } }, true, FillRule::EvenOdd, circle);
            } },
        { "a masked fill is hidden by a later one", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                // Here the mask is on the lower fill; the opaque, unmasked fill above may still
                // hide it.
                m.group({ { { frame }, gradient(t) } }, true, FillRule::EvenOdd, circle);
                m.group({ { { middle }, solid(t, { 20, 200, 30, 255 }) } });
            } },
        { "layered groups of fills sharing an edge", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                // Two triangles meet along a shared edge, the second translucent; the group above
                // is two opaque triangles sharing their own edge, so each pixel on that seam is
                // partly covered by two fills.
                m.group({ { { { { 2.3, 3.1 }, { 60.2, 5.7 }, { 8.5, 44.1 } } }, gradient(t) },
                    { { { { 60.2, 5.7 }, { 61.4, 45.3 }, { 8.5, 44.1 } } }, gradient(t, 140) } });
                m.group({ { { { { 12.6, 9.2 }, { 50.5, 12.7 }, { 20.1, 39.8 } } }, solid(t, { 200, 100, 0, 255 }) },
                    { { { { 50.5, 12.7 }, { 47.7, 41.2 }, { 20.1, 39.8 } } }, solid(t, { 0, 100, 200, 255 }) } });
            } },
        { "an aliased occluder at low quality", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                m.group({ { { frame }, gradient(t) } }, false);
                m.group({ { { middle }, solid(t, { 20, 200, 30, 255 }) } }, false);
            } },
        { "the hole of an occluder shows what lies beneath", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                m.group({ { { frame }, gradient(t) } });
                // Under even-odd the second rectangle, inside middle, cuts a hole, and the pixels
                // under the hole must still show the gradient.
                m.group({ { { middle, turnedRectangle(31, 23, 14.5, 10.2, -0.2) }, solid(t, { 20, 200, 30, 255 }) } });
            } },
        { "a star filled non-zero over itself", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                m.group({ { { frame }, gradient(t) } });
                // Under non-zero the area where the two stars overlap has winding 2 and is still
                // filled.
                m.group({ { { star(30.4, 23.7, 22.5, 5, 0.3), star(33.1, 25.2, 15.5, 4, 0.1) }, solid(t, { 20, 200, 30, 255 }) } },
                    true, FillRule::NonZero);
            } },
        { "a fill hidden whole", Hides::WholeFill,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                // The 10 × 8 rectangle turned by 0.7 lies inside middle, so all of it is hidden
                // and the painter can skip the fill whole.
                m.group({ { { turnedRectangle(30, 22, 10, 8, 0.7) }, gradient(t) } });
                m.group({ { { middle }, solid(t, { 20, 200, 30, 255 }) } });
            } },
        { "an occluder reaching far past the frame", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                m.group({ { { frame }, gradient(t) } });
                // With angle 0 the right edge lies at -3e7 + (6e7 + 70) / 2 = 35 and the rectangle
                // spans -3.5e7 to 5.5e7 down, so it covers x below 35 over the frame's full
                // height.
                m.group({ { { turnedRectangle(-3e7, 1e7, 6e7 + 70, 9e7, 0.0) }, solid(t, { 20, 200, 30, 255 }) } });
            } },
        { "an opaque gradient hides", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                m.group({ { { frame }, gradient(t) } });
                m.group({ { { middle }, gradient(t) } });
            } },
        { "a gradient with a translucent stop hides nothing", Hides::Nothing,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                m.group({ { { frame }, gradient(t) } });
                m.group({ { { middle }, gradient(t, 254) } });
            } },
        { "a translucent fill over an occluder still shows", Hides::Pixels,
            [&](BatchMaker& m, GradientTableCache& t, const swf::BitmapSource&) {
                m.group({ { { frame }, gradient(t) } });
                m.group({ { { middle }, solid(t, { 20, 200, 30, 255 }) } });
                // The translucent frame on top must still blend over the occluder's pixels; only
                // the gradient beneath can be hidden.
                m.group({ { { frame }, gradient(t, 100) } });
            } },
    };
    for (const OcclusionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh gradient table cache for each case.
        GradientTableCache tables;
        BatchMaker maker { { nullptr, width, height, width }, {} };
        c.build(maker, tables, source.bitmaps);
        const std::vector<uint32_t> expected = drawnGroupByGroup(maker.batch, maker.target);
        // One band first, then splits at the first row, the last row and three rows between, so
        // hidden pixels are found per band.
        for (const int split : { height, 1, 17, 24, 31, height - 1 }) {
            SCOPED_TRACE(testing::Message() << "bands split at row " << split);
            const Painting painting = drawn(maker.batch, maker.target, split);
            // The pixels must match byte for byte before the hidden counts mean anything; a
            // mismatch stops the remaining splits of this case.
            ASSERT_EQ(painting.pixels, expected);
            switch (c.hides) {
            case Hides::Nothing:
                EXPECT_EQ(painting.hidden.fills + painting.hidden.pixels, 0u);
                break;
            case Hides::Pixels:
                EXPECT_GT(painting.hidden.pixels, 0u);
                break;
            case Hides::WholeFill:
                EXPECT_GT(painting.hidden.fills, 0u);
                break;
            }
        }
    }
}

// Every pixel the map takes as hidden is one the occluder's coverage gives
// as 255, for outlines turned, concave, with holes, filled either way,
// aliased or not, with edges on pixel borders and far past the frame; and
// the map finds most of them.
TEST(Occlusion, WhatIsHiddenIsCoveredWhole)
{
    constexpr int width = 96, height = 72;
    // A fixed seed makes all 300 trials the same on every run.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0, 1);
    size_t hiddenInAll = 0, wholeInAll = 0;
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        // Centres run from -7 to 103 across and -7 to 79 down, a few pixels past each edge of the
        // 96 × 72 frame; sizes run from 4 to 64.
        const double cx = unit(random) * 110 - 7, cy = unit(random) * 86 - 7, size = 4 + unit(random) * 60;
        const double angle = unit(random) * 6.3;
        std::vector<Contour> contours;
        switch (trial % 5) {
        case 0:
            contours = { turnedRectangle(cx, cy, size, size * (0.3 + unit(random)), angle) };
            break;
        case 1:
            // trial % 5 is 1 in this case, so each star here has four points.
            contours = { star(cx, cy, size, 3 + trial % 5, angle) };
            break;
        case 2:
            // A square with a smaller rectangle turned the other way inside it: a hole under
            // even-odd, and an area of winding 2 under non-zero.
            contours = { turnedRectangle(cx, cy, size, size, angle), turnedRectangle(cx, cy, size / 2, size / 3, -angle) };
            break;
        case 3:
            // Sides of up to 1e8 pixels, so edges usually lie far outside the frame.
            contours = { turnedRectangle(cx, cy, 1e8 * unit(random), 1e8 * unit(random) + 10, angle) };
            break;
        case 4:
            // Upright, with rounded centre and sizes, so every edge falls on a whole or half
            // pixel.
            contours = { turnedRectangle(std::round(cx), std::round(cy), std::round(size), std::round(size) + 2, 0) };
            break;
        }
        // Aliased in one trial in seven, filled non-zero in one in three.
        const bool antialias = trial % 7 != 3;
        const FillRule rule = trial % 3 == 0 ? FillRule::NonZero : FillRule::EvenOdd;
        GradientTableCache tables;
        BatchMaker maker { { nullptr, width, height, width }, {} };
        // Group 0 is a 200 × 200 upright square around the frame's centre covering every pixel:
        // the fill the occluder may hide.
        maker.group({ { { turnedRectangle(48, 36, 200, 200, 0) },
            FillPaint(gradientStyle({ 0, 0, 0, 255 }, { 255, 255, 255, 255 }, width), {}, {}, tables) } });
        maker.group({ { contours, FillPaint(solidStyle({ 1, 2, 3, 255 }), {}, {}, tables) } }, antialias, rule);

        // A band starting in the top half and 1 to 36 rows tall; for example, top 10 gives a
        // bottom between 11 and 46.
        const int top = int(unit(random) * height / 2), bottom = top + int(unit(random) * height / 2) + 1;
        OcclusionMap map;
        map.build(maker.batch, maker.target, top, bottom);

        // fills[1] is the occluder, since group 0 recorded its one fill at index 0.
        const RecordedFill& fill = maker.batch.fills[1];
        std::vector<uint8_t> coverage(size_t(width * height), 0);
        CoverageAccumulator accumulator;
        // Coverage is recomputed from the same polylines with the same antialias and rule, written
        // into a frame-sized buffer at the positions the sweep reports.
        accumulator.begin(fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top);
        for (uint32_t i = fill.firstPolyline; i < fill.endPolyline; ++i) {
            const RecordedPolyline& line = maker.batch.polylines[i];
            accumulator.addPolyline(maker.batch.points.data() + 2 * line.first, line.end - line.first, line.sign);
        }
        accumulator.sweep(antialias, rule, [&](int y, int x, int count, const uint8_t* levels) {
            std::copy_n(levels, count, coverage.begin() + y * width + x);
        });
        for (int y = top; y < bottom; ++y) {
            std::vector<bool> shown(size_t(width), false);
            map.forVisible(0, y, 0, width, [&](int x, int count) { std::fill_n(shown.begin() + x, count, true); });
            for (int x = 0; x < width; ++x) {
                const uint8_t level = coverage[size_t(y * width + x)];
                // Any pixel forVisible leaves out for group 0 must be one the occluder covers at
                // level 255.
                ASSERT_TRUE(shown[size_t(x)] || level == 255) << "pixel " << x << ", " << y << " has " << int(level);
                // Both totals count only the band's rows, so they compare like with like.
                hiddenInAll += !shown[size_t(x)];
                wholeInAll += level == 255;
            }
            // The occluder's own group is never hidden by itself.
            map.forVisible(1, y, 0, width, [&](int x, int count) {
                EXPECT_EQ(x, 0);
                EXPECT_EQ(count, width);
            });
        }
    }
    // Only pixels near an edge are given up.
    EXPECT_GT(hiddenInAll, wholeInAll * 8 / 10);
}

// Many tiny occluders, and more than a row keeps: the picture stays right
// and the drawing ends.
TEST(Occlusion, ManyTinyOccludersStayBounded)
{
    constexpr int width = 300, height = 200;
    GradientTableCache tables;
    BatchMaker maker { { nullptr, width, height, width }, {} };
    maker.group({ { { turnedRectangle(150, 100, 400, 400, 0.2) },
        FillPaint(gradientStyle({ 0, 0, 0, 255 }, { 255, 255, 255, 255 }, width), {}, {}, tables) } });
    const FillPaint square(solidStyle({ 10, 200, 90, 255 }), {}, {}, tables);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    // 50000 groups, each one square of 2.4 pixels turned by up to one radian and sharing one
    // paint; seed 5 gives the same layout on every run.
    for (int i = 0; i < 50000; ++i)
        maker.group({ { { turnedRectangle(unit(random) * width, unit(random) * height, 2.4, 2.4, unit(random)) }, square } });

    // Drawn in two bands split at row 100.
    Painting painting = drawn(maker.batch, maker.target, height / 2);
    EXPECT_GT(painting.hidden.pixels, 0u);
    // The squares over the gradient, drawn apart: nothing can hide anything
    // then.
    std::vector<uint32_t> expected(size_t(width * height), background);
    ScanlineTarget target = maker.target;
    target.pixels = expected.data();
    // Both batches keep every fill, polyline and point, and only their group lists differ, so the
    // gradient's indices and the squares' indices still resolve.
    ScanlineBatch gradientAlone = maker.batch;
    gradientAlone.groups.resize(1);
    ScanlineBatch squaresAlone = maker.batch;
    squaresAlone.groups.erase(squaresAlone.groups.begin());
    BandPainter painter;
    // The gradient is drawn before the squares and in a batch of its own, so none of its pixels
    // can be skipped for them.
    painter.draw(gradientAlone, target, 0, height);
    painter.draw(squaresAlone, target, 0, height);
    EXPECT_EQ(painting.pixels, expected);
}

} // namespace
