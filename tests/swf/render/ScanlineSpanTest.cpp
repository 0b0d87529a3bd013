// The scanline rasterizer's faster paths against its plain ones: coverage
// delivered as runs against coverage pixel by pixel, and constant runs
// composited against the per-pixel blend.
#include "VectorLevels.h"

#include "swf/render/raster/Compositing.h"
#include "swf/render/raster/CoverageAccumulator.h"
#include "swf/render/raster/GradientTable.h"
#include "swf/render/raster/ScanlineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using swf::raster::CoverageAccumulator;
using swf::raster::FillRule;

// A pixel rectangle for the accumulator. left and top can be negative, as in { -5, 4, 65, 6 }. A
// pixel (x, y) sits at offset (x - left, y - top) inside it.
struct Window {
    int left, top, width, height;
};

// Random closed outlines, some reaching past the window on every side, some
// with many crossings, with vertices anywhere inside pixels.
void addRandomOutlines(CoverageAccumulator& coverage, const Window& w, std::mt19937& random)
{
    // Vertices can fall 10 pixels past the left and right sides and 5 past the top and bottom, so
    // outlines cross every border. For the window { 3, 2, 63, 9 }, x runs from -7 to 76.
    std::uniform_real_distribution<double> x(w.left - 10, w.left + w.width + 10), y(w.top - 5, w.top + w.height + 5);
    // Each outline gets 3 to 12 vertices. With many vertices at random places, edges cross each
    // other often.
    std::uniform_int_distribution<int> corners(3, 12);
    // All four outlines go into the same accumulator, so where they overlap their windings add.
    for (int outline = 0; outline < 4; ++outline) {
        std::vector<std::pair<double, double>> points(size_t(corners(random)));
        for (auto& p : points)
            p = { x(random), y(random) };
        // Even outlines add with sign +1 and odd ones with -1. The winding sum can therefore be
        // zero, negative or above one, and EvenOdd and NonZero give different pictures for it.
        const float sign = outline % 2 ? -1.0f : 1.0f;
        // The (i + 1) modulo size below joins the last vertex back to the first. With three points
        // the edges are 0-1, 1-2 and 2-0, so every outline is closed.
        for (size_t i = 0; i < points.size(); ++i) {
            const auto [x0, y0] = points[i];
            const auto [x1, y1] = points[(i + 1) % points.size()];
            coverage.addLine(x0, y0, x1, y1, sign);
        }
    }
}

// Random outlines are swept twice into the same window. The first sweep delivers levels pixel by
// pixel. The second delivers them as runs of varying levels plus runs of one level. The two
// pictures must agree on every pixel.
TEST(ScanlineRuns, RunsGiveTheLevelsPixelByPixelGives)
{
    // Widths around the 64 cells of a word of marks, and wide enough for
    // runs spanning several words.
    const Window windows[] = { { 0, 0, 1, 1 }, { 3, 2, 63, 9 }, { 0, 0, 64, 7 }, { -5, 4, 65, 6 }, { 10, 0, 200, 40 } };
    // A fixed seed makes every trial repeatable. The SCOPED_TRACE message identifies a failing
    // case.
    std::mt19937 random(17);
    for (const Window& w : windows) {
        for (const FillRule rule : { FillRule::EvenOdd, FillRule::NonZero }) {
            for (const bool antialias : { true, false }) {
                for (int trial = 0; trial < 20; ++trial) {
                    SCOPED_TRACE(testing::Message() << "window " << w.width << "x" << w.height << ", rule "
                                                    << int(rule) << ", antialias " << antialias << ", trial " << trial);
                    // The generator state is saved so the second pass can replay the same
                    // outlines. After the replay the generator ends where the first pass left it,
                    // so the next trial draws new outlines.
                    const std::mt19937 start = random;
                    CoverageAccumulator coverage;
                    // The count is computed in size_t, so a wide window times its height is not
                    // multiplied as int.
                    const size_t pixels = size_t(w.width) * size_t(w.height);
                    // -1 marks pixels the sweep never named.
                    std::vector<int> perPixel(pixels, -1), byRuns(pixels, -1);
                    // Maps device coordinates to an index in a window-sized image. The expectation
                    // flags any pixel a sweep names outside the window. With window { -5, 4, 65, 6
                    // }, pixel (y 4, x -5) maps to index 0.
                    auto at = [&](std::vector<int>& image, int y, int x) -> int& {
                        EXPECT_TRUE(x >= w.left && x < w.left + w.width && y >= w.top && y < w.top + w.height);
                        return image[size_t(y - w.top) * size_t(w.width) + size_t(x - w.left)];
                    };
                    // begin fixes the window before any line is added. Both passes begin on the
                    // same window, so the two images index the same pixels.
                    coverage.begin(w.left, w.top, w.width, w.height);
                    addRandomOutlines(coverage, w, random);
                    // The per-pixel callback gets a row, a first x, a count and that many levels.
                    // Each level is copied into its own pixel.
                    coverage.sweep(antialias, rule, [&](int y, int x, int count, const uint8_t* level) {
                        for (int i = 0; i < count; ++i)
                            at(perPixel, y, x + i) = level[i];
                    });
                    // The same outlines again, into the now empty accumulator.
                    random = start;
                    coverage.begin(w.left, w.top, w.width, w.height);
                    addRandomOutlines(coverage, w, random);
                    // sweepRuns takes two callbacks. The first gets an array of varying levels,
                    // like sweep's. The second gets a run of count pixels that all share one
                    // level.
                    coverage.sweepRuns(
                        antialias, rule,
                        [&](int y, int x, int count, const uint8_t* level) {
                            for (int i = 0; i < count; ++i) {
                                // Across both callbacks each pixel may be delivered at most once.
                                // A pixel still holding -1 proves it has not been written yet.
                                EXPECT_EQ(at(byRuns, y, x + i), -1) << "pixel named twice";
                                at(byRuns, y, x + i) = level[i];
                            }
                        },
                        [&](int y, int x, int count, uint8_t level) {
                            // Constant runs never carry level 0; empty stretches are left out
                            // instead of being delivered.
                            EXPECT_NE(level, 0);
                            for (int i = 0; i < count; ++i) {
                                EXPECT_EQ(at(byRuns, y, x + i), -1) << "pixel named twice";
                                at(byRuns, y, x + i) = level;
                            }
                        });
                    // A run of level 0 is left out; the per-pixel sweep
                    // names those pixels with 0.
                    for (size_t i = 0; i < pixels; ++i) {
                        // Only pixels the run sweep skipped and the per-pixel sweep gave 0 are
                        // filled in. A skipped pixel whose per-pixel level is nonzero stays -1, so
                        // the comparison fails on it.
                        if (byRuns[i] == -1 && perPixel[i] == 0)
                            byRuns[i] = 0;
                    }
                    // ASSERT stops at the first differing trial, and the scoped trace names its
                    // window, rule, antialias setting and trial.
                    ASSERT_EQ(byRuns, perPixel);
                }
            }
        }
    }
}

// fillSolid takes one level for a whole run. It must match blendSolid given a coverage array
// holding that level everywhere. blendColors over a run of paints must match scalePixel followed
// by over, pixel by pixel.
TEST(ScanlineRuns, ConstantRunsBlendAsSinglePixelsDo)
{
    // One colour through one level, and runs of colours (all opaque, or
    // mixed with translucent ones) through one level, against the blend of
    // a single pixel.
    const uint32_t colors[] = { 0xff3366ccu, 0x80402010u, 0x00000000u, 0xffffffffu, 0x01010000u };
    const uint32_t backgrounds[] = { 0xff808080u, 0x00000000u, 0x40102030u };
    for (const uint32_t color : colors) {
        for (const uint32_t background : backgrounds) {
            // The levels include both ends, 0 and 255, the values next to them, and a middle
            // value.
            for (const uint8_t level : { 0, 1, 128, 254, 255 }) {
                // Counts 1 to 9 pass the four- and eight-pixel widths the vector loops work in, as
                // well as shorter runs.
                for (int count = 1; count <= 9; ++count) {
                    SCOPED_TRACE(testing::Message() << std::hex << color << " over " << background << std::dec
                                                    << ", level " << int(level) << ", " << count << " pixels");
                    // Both buffers start at the background, so only the routine under test makes
                    // them differ.
                    std::vector<uint32_t> filled(size_t(count), background), blended(filled);
                    const std::vector<uint8_t> coverage(size_t(count), level);
                    // fillSolid receives the single level. blendSolid on the next line receives
                    // the equivalent coverage array.
                    swf::raster::fillSolid(filled.data(), count, color, level);
                    swf::raster::blendSolid(blended.data(), coverage.data(), count, color);
                    EXPECT_EQ(filled, blended);

                    // Two interleaved paints: one with a full top byte and one without, placed at
                    // every third pixel.
                    for (const uint32_t other : { 0xff102030u, 0x60302010u }) {
                        std::vector<uint32_t> paint(static_cast<size_t>(count)), run(static_cast<size_t>(count), background);
                        for (int i = 0; i < count; ++i)
                            paint[size_t(i)] = i % 3 == 1 ? other : color | 0xff000000u;
                        swf::raster::blendColors(run.data(), coverage.data(), paint.data(), count);
                        for (int i = 0; i < count; ++i) {
                            // The expected pixel scales its paint by the level, then puts it over
                            // the untouched background.
                            EXPECT_EQ(run[size_t(i)],
                                swf::raster::over(swf::raster::scalePixel(paint[size_t(i)], level), background))
                                << "pixel " << i;
                        }
                    }
                }
            }
        }
    }
}

// addSolid and addColors sum scaled colours into layer pixels. blendLayer then puts the layer over
// the frame pixels and zeroes the layer. Each result is checked against the single-pixel helpers.
TEST(ScanlineRuns, LayerSumsAddAsSinglePixelsDo)
{
    // Colours through coverage added into layer pixels, held at 255 per
    // channel, and the layer put over pixels and cleared: runs of every
    // length around the vectors' widths, coverage of 0, 255 and between.
    std::mt19937 random(5);
    // One distribution supplies every random byte: coverage choices, channels and alphas.
    std::uniform_int_distribution<int> byte(0, 255);
    // Builds a premultiplied colour with every channel at most its alpha. One draw in three picks
    // alpha 255; otherwise a second draw is the alpha. For alpha 128 and channel byte 200, the
    // channel becomes 200 * 128 / 255 = 100.
    auto premultiplied = [&] {
        const uint32_t alpha = uint32_t(byte(random)) % 3 == 0 ? 255 : uint32_t(byte(random));
        uint32_t color = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8)
            color |= uint32_t(byte(random)) * alpha / 255 << shift;
        return color;
    };
    for (int count = 1; count <= 13; ++count) {
        for (int trial = 0; trial < 40; ++trial) {
            SCOPED_TRACE(testing::Message() << count << " pixels, trial " << trial);
            const size_t n = size_t(count);
            std::vector<uint8_t> coverage(n);
            std::vector<uint32_t> colors(n), layer(n), pixels(n);
            for (int i = 0; i < count; ++i) {
                // Each pixel's coverage is 0 for pick 0, 255 for pick 1, and a random byte for
                // picks 2 and 3. About half the pixels therefore sit at an end.
                const int pick = byte(random) % 4;
                coverage[size_t(i)] = uint8_t(pick == 0 ? 0 : pick == 1 ? 255 : byte(random));
                colors[size_t(i)] = premultiplied();
                // About one layer pixel in three starts at 0, as a layer that nothing has reached
                // yet would.
                layer[size_t(i)] = byte(random) % 3 == 0 ? 0 : premultiplied();
                pixels[size_t(i)] = premultiplied();
            }
            // The solid colour reuses the first random colour, so it is premultiplied as well.
            const uint32_t solid = colors[0];
            // Each routine and each expectation gets its own copy of the starting layer.
            std::vector<uint32_t> addedSolid(layer), addedColors(layer), expectedSolid(layer), expectedColors(layer);
            swf::raster::addSolid(addedSolid.data(), coverage.data(), count, solid);
            swf::raster::addColors(addedColors.data(), coverage.data(), colors.data(), count);
            for (size_t i = 0; i < size_t(count); ++i) {
                // Expected values come from addPixels and scalePixel one pixel at a time, the same
                // helpers the run routines are checked against.
                expectedSolid[i] = swf::raster::addPixels(layer[i], swf::raster::scalePixel(solid, coverage[i]));
                expectedColors[i] = swf::raster::addPixels(layer[i], swf::raster::scalePixel(colors[i], coverage[i]));
            }
            EXPECT_EQ(addedSolid, expectedSolid);
            EXPECT_EQ(addedColors, expectedColors);

            std::vector<uint32_t> blended(pixels), expected(pixels);
            // addColors' result is used as the layer here, and blendLayer is expected to clear it
            // afterwards.
            swf::raster::blendLayer(blended.data(), addedColors.data(), count);
            for (size_t i = 0; i < size_t(count); ++i) {
                const uint32_t color = expectedColors[i];
                // A layer pixel of 0 leaves the frame pixel as it was. A layer pixel with alpha
                // 255 replaces it. Any other layer pixel goes over it.
                if (color != 0)
                    expected[i] = (color >> 24) == 255 ? color : swf::raster::over(color, pixels[i]);
            }
            EXPECT_EQ(blended, expected);
            // The layer buffer itself must now be all zeros, ready for the next group.
            EXPECT_EQ(addedColors, std::vector<uint32_t>(size_t(count), 0)) << "the layer is left cleared";
        }
    }
}

TEST(ScanlineRuns, VectorLoopsBlendAsTheScalarLoopDoes)
{
    // Every level the processor has against the scalar loop: runs of every
    // length around eight and four pixels, with groups of no coverage, of
    // full coverage and mixed, of opaque colours and translucent ones.
    using swf::raster::SimdLevel;
    // vectorLevels lists the vector levels to compare with Scalar. If none are listed the test is
    // marked skipped and compares nothing.
    const std::vector<SimdLevel> levels = rendertest::vectorLevels();
    if (levels.empty())
        GTEST_SKIP() << "no vector loops on this processor";
    std::mt19937 random(8);
    std::uniform_int_distribution<int> byte(0, 255);
    // Like the generator in the previous test, except the caller decides whether alpha is 255.
    auto premultiplied = [&](bool opaque) {
        const uint32_t alpha = opaque ? 255 : uint32_t(byte(random));
        uint32_t color = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8)
            color |= uint32_t(byte(random)) * alpha / 255 << shift;
        return color;
    };
    // Counts 1 to 29 cover several whole groups of eight and four, followed by every possible
    // remainder.
    for (int count = 1; count <= 29; ++count) {
        for (int trial = 0; trial < 30; ++trial) {
            const size_t n = size_t(count);
            // Coverage and opacity chosen per group of four, so that whole
            // groups of four and eight come out empty, full or opaque.
            std::vector<uint8_t> coverage(n);
            std::vector<uint32_t> colors(n), pixels(n);
            int pick = 0;
            bool opaque = false;
            for (size_t i = 0; i < n; ++i) {
                // A new pick and a new opacity are drawn at each multiple of four. For count 10
                // the groups are pixels 0-3, 4-7 and 8-9.
                if (i % 4 == 0) {
                    pick = byte(random) % 4;
                    opaque = byte(random) % 2;
                }
                // Pick 3 gives each pixel either 0 or 255, so a group can mix both ends of the
                // range.
                coverage[i] = uint8_t(pick == 0 ? 0 : pick == 1 ? 255 : pick == 2 ? byte(random) : byte(random) % 2 * 255);
                colors[i] = premultiplied(opaque);
                // Destination pixels are opaque or translucent one by one, independent of the
                // groups.
                pixels[i] = premultiplied(byte(random) % 2);
            }
            // The solid colour alternates between translucent and opaque with the trial's parity.
            // The fill level is 255 on every third trial and random otherwise.
            const uint32_t solid = premultiplied(trial % 2), level = uint32_t(trial % 3 == 0 ? 255 : byte(random));
            // Runs all three routines at one level from the same starting pixels, so the results
            // can be compared whole.
            auto drawn = [&](SimdLevel simd) {
                std::vector<uint32_t> solidRun(pixels), colorRun(pixels), filled(pixels);
                swf::raster::blendSolid(solidRun.data(), coverage.data(), count, solid, simd);
                swf::raster::blendColors(colorRun.data(), coverage.data(), colors.data(), count, simd);
                swf::raster::fillSolid(filled.data(), count, solid, level, simd);
                return std::vector<std::vector<uint32_t>> { solidRun, colorRun, filled };
            };
            // The scalar loop's output is the reference for every vector level.
            const auto expected = drawn(SimdLevel::Scalar);
            for (const SimdLevel simd : levels) {
                // Each vector level must match the scalar result bit for bit, in all three
                // routines.
                ASSERT_EQ(drawn(simd), expected)
                    << count << " pixels, trial " << trial << ", level " << int(simd) << std::hex << ", colour " << solid;
            }
        }
    }
}

TEST(ScanlineGradientCache, TablesMatchFreshOnesAndStayBounded)
{
    // The two stops differ in colour and alpha.
    swf::Gradient twoStops;
    twoStops.stops = { { 0, { 255, 0, 0, 255 } }, { 255, { 0, 0, 255, 128 } } };
    // linearLight differs from twoStops only in its interpolation mode.
    swf::Gradient linearLight = twoStops;
    linearLight.interpolation = swf::InterpolationMode::Linear;
    swf::Gradient otherStop = twoStops;
    // otherStop differs only in its second stop's ratio, 200 instead of 255.
    otherStop.stops[1].ratio = 200;
    // tinted applies a colour transform, with a multiply on red and an add on green, to the same
    // gradient.
    swf::ColorTransform tinted;
    tinted.rMul = 0.5;
    tinted.gAdd = 40;
    // Gradients that differ in one thing each, so that a key leaving any of
    // them out hands back another's table.
    const std::pair<swf::Gradient, swf::ColorTransform> cases[]
        = { { twoStops, {} }, { linearLight, {} }, { otherStop, {} }, { twoStops, tinted } };
    swf::raster::GradientTableCache cache;
    // The first round fills the cache. The second round must hit it, and each hit must still equal
    // a freshly built table.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [gradient, transform] : cases) {
            swf::raster::GradientTable fresh;
            // buildGradientTable reports success and fills fresh. Its table is the reference the
            // cached one is checked against.
            ASSERT_TRUE(swf::raster::buildGradientTable(gradient, transform, fresh));
            const auto cached = cache.table(gradient, transform);
            ASSERT_TRUE(cached);
            EXPECT_EQ(*cached, fresh) << "round " << round;
        }
    }
    // Four cases that differ must give exactly four entries; the second round adds none.
    EXPECT_EQ(cache.size(), std::size(cases));
    // A default gradient, which has no stops, gives no table.
    EXPECT_FALSE(cache.table(swf::Gradient {}, {}));

    // Many more gradients than it keeps: it stays within its bound, and the
    // one used all along is never the one dropped.
    const auto kept = cache.table(twoStops, {});
    // Three times the capacity in distinct gradients forces the cache to drop entries.
    for (int i = 0; i < 3 * int(swf::raster::GradientTableCache::capacity); ++i) {
        swf::Gradient g = twoStops;
        // i and i >> 8 go into the first stop's colour, which keeps every gradient distinct for i
        // below 65536.
        g.stops[0].color = { uint8_t(i), uint8_t(i >> 8), 7, 255 };
        ASSERT_TRUE(cache.table(g, {}));
        EXPECT_LE(cache.size(), swf::raster::GradientTableCache::capacity);
        // Every sixteenth step asks for twoStops again. The handle must still equal kept, so the
        // frequently used entry has survived the evictions.
        if (i % 16 == 0) {
            EXPECT_EQ(cache.table(twoStops, {}), kept) << i;
        }
    }
}

// Random blobs of straight edges over and past a frame: groups of one fill
// (solid or gradient) and groups of two fills sharing an edge, drawn in a
// layer.
std::vector<std::shared_ptr<const swf::ShapeDefinition>> randomShapes(std::mt19937& random, int count)
{
    // Centres range over x -200 to 1800 and y -200 to 3200, with radii 100 to 1000. At the test's
    // scales many shapes reach past the frame.
    std::uniform_real_distribution<double> unit(0, 1);
    auto color = [&] {
        return swf::Rgba { uint8_t(unit(random) * 255), uint8_t(unit(random) * 255), uint8_t(unit(random) * 255),
            uint8_t(60 + unit(random) * 195) };
    };
    std::vector<std::shared_ptr<const swf::ShapeDefinition>> shapes;
    for (int i = 0; i < count; ++i) {
        const double cx = unit(random) * 2000 - 200, cy = unit(random) * 3400 - 200, r = 100 + unit(random) * 900;
        // Shapes cycle through 3 to 8 corners.
        const int corners = 3 + i % 6;
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int k = 0; k < corners; ++k) {
            // Corners are evenly spaced in angle, plus up to one radian of jitter. With eight
            // corners the spacing is about 0.79, so corners can swap order and the outline can
            // cross itself.
            const double a = 2 * M_PI * k / corners + unit(random);
            points.push_back({ int32_t(cx + r * std::cos(a)), int32_t(cy + r * std::sin(a)) });
        }
        swf::ShapeStyleGroup group;
        swf::FillStyle first;
        first.color = color();
        // Shapes with i % 3 == 1 get a gradient: radial for odd i, linear for even. So i = 1 is
        // radial, 4 is linear and 7 is radial.
        if (i % 3 == 1) {
            first.type = i % 2 ? swf::FillType::RadialGradient : swf::FillType::LinearGradient;
            first.gradient.stops = { { 0, color() }, { 255, color() } };
            // s stretches 32768 gradient units over the diameter 2r. The matrix also shears the
            // gradient and places it at (cx, cy).
            const double s = 2 * r / 32768;
            first.matrix = { s, s / 3, -s / 4, s, cx, cy };
        }
        group.fills = { first };
        // Shapes with i % 4 == 2 (2, 6, 10 and so on) get a second solid fill, split off by a
        // chord.
        const bool split = i % 4 == 2;
        if (split) {
            swf::FillStyle second;
            second.color = color();
            group.fills.push_back(second);
        }
        for (size_t k = 0; k < points.size(); ++k) {
            swf::ShapeEdge e;
            std::tie(e.fromX, e.fromY) = points[k];
            std::tie(e.toX, e.toY) = points[(k + 1) % points.size()];
            // In a split shape, edges from the halfway vertex onward bound fill 2 and earlier
            // edges bound fill 1. With 6 corners, edges 0-2 bound fill 1 and edges 3-5 bound fill
            // 2.
            e.fill1 = split && k >= points.size() / 2 ? 2 : 1;
            group.edges.push_back(e);
        }
        if (split) {
            // The chord between the halves: fill 1 on one side, fill 2 on the other.
            swf::ShapeEdge chord;
            // The chord runs from the halfway vertex back to vertex 0, closing both halves.
            std::tie(chord.fromX, chord.fromY) = points[points.size() / 2];
            std::tie(chord.toX, chord.toY) = points[0];
            chord.fill0 = 2;
            chord.fill1 = 1;
            group.edges.push_back(chord);
        }
        auto shape = std::make_shared<swf::ShapeDefinition>();
        shape->groups = { group };
        shapes.push_back(shape);
    }
    return shapes;
}

TEST(ScanlineBands, BandsJoinToTheOneThreadPicture)
{
    using swf::raster::ScanlineTarget;
    // 64 guard pixels before and after the frame hold the background colour. Comparing the whole
    // memory then catches writes outside the frame.
    constexpr int width = 83, guard = 64;
    std::mt19937 random(3);
    // Heights 1 and 2 give the smallest bands, 64 lands on a round size, and 151 gives an odd
    // remainder.
    for (const int height : { 1, 2, 7, 64, 151 }) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        const auto shapes = randomShapes(random, 40);
        // Integer division height / 64 sets the x scale: 0.05 for heights below 64, 0.1 at 64,
        // 0.15 at 151. The y scale follows height: about 0.0103 at height 1 and about 0.0603 at
        // 151.
        const swf::Matrix toDevice { 0.05 * (1 + height / 64), 0, 0, 0.05 * height / 150.0 + 0.01, 0, 0 };
        const size_t pixels = size_t(width) * size_t(height);
        // Resets all memory, guards included, to the background. The target starts after the first
        // guard, with a stride equal to the width.
        auto frame = [&](std::vector<uint32_t>& memory) {
            memory.assign(pixels + 2 * guard, 0xff204060u);
            return ScanlineTarget { memory.data() + guard, width, height, width };
        };
        // Hands every shape to the renderer as one fillGroup call. The same shape list is used for
        // every renderer, so all pictures come from identical input.
        auto record = [&](swf::raster::ScanlineRenderer& renderer, const ScanlineTarget& target) {
            for (const auto& shape : shapes) {
                swf::raster::ScanlineShape* scanned = renderer.shapeFor(shape, toDevice);
                ASSERT_TRUE(scanned);
                renderer.fillGroup(target, *scanned, 0, toDevice, {}, true);
            }
        };

        // On one thread, in one band.
        swf::raster::ScanlineRenderer alone;
        alone.setParallel(false);
        std::vector<uint32_t> reference;
        const ScanlineTarget referenceTarget = frame(reference);
        record(alone, referenceTarget);
        // The batch is taken before flush so the band painters below can replay exactly what the
        // one-thread picture drew.
        const swf::raster::ScanlineBatch batch = alone.recorded();
        alone.flush();
        // Guards against an empty reference, which would make every later comparison pass
        // trivially.
        ASSERT_NE(std::vector<uint32_t>(reference.begin() + guard, reference.end() - guard),
            std::vector<uint32_t>(pixels, 0xff204060u))
            << "nothing drawn";

        // Split at every row, each band by its own painter.
        for (int split = 1; split < height; ++split) {
            std::vector<uint32_t> memory;
            const ScanlineTarget target = frame(memory);
            swf::raster::BandPainter upper, lower;
            // The lower band is painted first. Neither painter can then depend on the other having
            // run, and each must draw only its own rows.
            lower.draw(batch, target, split, height);
            upper.draw(batch, target, 0, split);
            // The comparison includes the guards, so a band that wrote outside its rows fails it.
            ASSERT_EQ(memory, reference) << "split at row " << split;
        }

        // Through the renderer's own flush, the lower band on its thread.
        swf::raster::ScanlineRenderer parallel;
        // Two frames go through the same parallel renderer, so anything left over from the first
        // frame would show in the second.
        parallel.setParallel(true, 0);
        for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
            std::vector<uint32_t> memory;
            const ScanlineTarget target = frame(memory);
            record(parallel, target);
            parallel.flush();
            ASSERT_EQ(memory, reference) << "frame " << frameNumber;
        }
    }
}

// Groups of several solid fills, drawn through the layer, against the plain
// way: each fill's coverage pixel by pixel summed into a layer over the
// group's whole box, and the whole box put over the frame. The fills meet
// along shared edges, and some groups hold a fill apart from the others, so
// that rows of the box have gaps and parts no fill reaches; groups overlap,
// so that anything a layer keeps from one group shows in the next.
TEST(ScanlineLayers, ALayerDrawsAsItsWholeBoxWould)
{
    using swf::raster::ScanlineTarget;
    constexpr int width = 97, height = 61;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    auto color = [&] {
        // About 40% of colours are opaque. The rest get alpha from 30 to 255.
        const auto alpha = uint8_t(unit(random) < 0.4 ? 255 : 30 + unit(random) * 225);
        return swf::Rgba { uint8_t(unit(random) * 255), uint8_t(unit(random) * 255), uint8_t(unit(random) * 255),
            alpha };
    };
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        std::vector<std::shared_ptr<const swf::ShapeDefinition>> shapes;
        for (int i = 0; i < 8; ++i) {
            swf::ShapeStyleGroup group;
            // Three fills: fills 1 and 2 share the chord, and fill 3 is used only by some groups.
            group.fills = { {}, {}, {} };
            for (swf::FillStyle& fill : group.fills)
                fill.color = color();
            // A polygon split by a chord into fills 1 and 2.
            const double cx = unit(random) * 2000, cy = unit(random) * 1200, r = 100 + unit(random) * 500;
            // Polygons cycle through 4 to 8 corners, with up to half a radian of jitter.
            const int corners = 4 + i % 5;
            std::vector<std::pair<int32_t, int32_t>> points;
            for (int k = 0; k < corners; ++k) {
                const double a = 2 * M_PI * k / corners + unit(random) * 0.5;
                points.push_back({ int32_t(cx + r * std::cos(a)), int32_t(cy + r * std::sin(a)) });
            }
            auto edge = [](std::pair<int32_t, int32_t> from, std::pair<int32_t, int32_t> to, uint16_t fill0,
                            uint16_t fill1) {
                swf::ShapeEdge e;
                std::tie(e.fromX, e.fromY) = from;
                std::tie(e.toX, e.toY) = to;
                e.fill0 = fill0;
                e.fill1 = fill1;
                return e;
            };
            for (size_t k = 0; k < points.size(); ++k)
                group.edges.push_back(edge(points[k], points[(k + 1) % points.size()], 0, k >= points.size() / 2 ? 2 : 1));
            // The chord carries fill 2 on one side and fill 1 on the other, so the two fills meet
            // along it.
            group.edges.push_back(edge(points[points.size() / 2], points[0], 2, 1));
            if (i % 2) {
                // Fill 3: a triangle off to one side, at rows of its own or
                // beside the polygon.
                const int32_t x = int32_t(unit(random) * 2000), y = int32_t(cy + (unit(random) - 0.5) * 1500);
                group.edges.push_back(edge({ x, y }, { x + 300, y + 50 }, 0, 3));
                group.edges.push_back(edge({ x + 300, y + 50 }, { x + 40, y + 260 }, 0, 3));
                group.edges.push_back(edge({ x + 40, y + 260 }, { x, y }, 0, 3));
            }
            auto shape = std::make_shared<swf::ShapeDefinition>();
            shape->groups = { group };
            shapes.push_back(shape);
        }
        // At scale 0.05, centres reach 100 pixels across and 60 down, just past the 97x61 frame.
        const swf::Matrix toDevice { 0.05, 0, 0, 0.05, 0, 0 };
        std::vector<uint32_t> drawn(size_t(width * height), 0xff336699u);
        const ScanlineTarget target { drawn.data(), width, height, width };
        swf::raster::ScanlineRenderer renderer;
        // Drawing on one thread keeps the recorded batch and the drawn frame in the same order.
        renderer.setParallel(false);
        for (const auto& shape : shapes) {
            swf::raster::ScanlineShape* scanned = renderer.shapeFor(shape, toDevice);
            ASSERT_TRUE(scanned);
            renderer.fillGroup(target, *scanned, 0, toDevice, {}, true);
        }
        // The batch nests ranges: each group lists its fills, each fill its polylines, and each
        // polyline its points. The points are stored as flat x, y pairs.
        const swf::raster::ScanlineBatch batch = renderer.recorded();
        renderer.flush();

        std::vector<uint32_t> expected(drawn.size(), 0xff336699u);
        for (const swf::raster::RecordedGroup& group : batch.groups) {
            const int boxWidth = group.right - group.left;
            // The reference layer covers the group's whole box, from left to right and top to
            // bottom, and starts at zero.
            std::vector<uint32_t> layer(size_t(boxWidth) * size_t(group.bottom - group.top), 0);
            for (uint32_t f = group.firstFill; f < group.endFill; ++f) {
                const swf::raster::RecordedFill& fill = batch.fills[f];
                // Every fill in these groups is solid, so its paint has a single colour to scale.
                ASSERT_EQ(fill.paint.kind(), swf::raster::FillPaint::Kind::Solid);
                CoverageAccumulator coverage;
                // Each fill is swept over its own box. Its pixels are then moved into the group
                // box's coordinates.
                coverage.begin(fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top);
                for (uint32_t l = fill.firstPolyline; l < fill.endPolyline; ++l) {
                    const swf::raster::RecordedPolyline& line = batch.polylines[l];
                    // Point p is stored at points[2p] and points[2p + 1], and consecutive points
                    // form a segment. A polyline with first 3 and end 6 gives segments 3-4 and
                    // 4-5.
                    for (uint32_t p = line.first; p + 1 < line.end; ++p) {
                        coverage.addLine(batch.points[2 * p], batch.points[2 * p + 1], batch.points[2 * p + 2],
                            batch.points[2 * p + 3], line.sign);
                    }
                }
                // The sweep uses the group's own antialias setting and fill rule, as the renderer
                // does.
                coverage.sweep(group.antialias, group.rule, [&](int y, int x, int count, const uint8_t* level) {
                    for (int i = 0; i < count; ++i) {
                        // Pixel (x + i, y) maps into the group box. This relies on the fill's box
                        // lying inside the group's box.
                        uint32_t& pixel = layer[size_t(y - group.top) * size_t(boxWidth) + size_t(x + i - group.left)];
                        pixel = swf::raster::addPixels(pixel, swf::raster::scalePixel(fill.paint.color(), level[i]));
                    }
                });
            }
            // Every pixel of the box goes over the frame, including gaps that no fill reached,
            // whose layer value stays 0.
            for (int y = group.top; y < group.bottom; ++y) {
                for (int x = group.left; x < group.right; ++x) {
                    const uint32_t color = layer[size_t(y - group.top) * size_t(boxWidth) + size_t(x - group.left)];
                    uint32_t& pixel = expected[size_t(y) * width + size_t(x)];
                    // An opaque layer pixel replaces the frame pixel. Any other layer pixel goes
                    // over it.
                    pixel = (color >> 24) == 255 ? color : swf::raster::over(color, pixel);
                }
            }
        }
        // The renderer's frame must equal this plain reconstruction exactly, pixel for pixel.
        ASSERT_EQ(drawn, expected);
    }
}

} // namespace
