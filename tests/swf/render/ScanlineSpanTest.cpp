// The scanline rasterizer's faster paths against its plain ones: coverage
// delivered as runs against coverage pixel by pixel, and constant runs
// composited against the per-pixel blend.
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

struct Window {
    int left, top, width, height;
};

// Random closed outlines, some reaching past the window on every side, some
// with many crossings, with vertices anywhere inside pixels.
void addRandomOutlines(CoverageAccumulator& coverage, const Window& w, std::mt19937& random)
{
    std::uniform_real_distribution<double> x(w.left - 10, w.left + w.width + 10), y(w.top - 5, w.top + w.height + 5);
    std::uniform_int_distribution<int> corners(3, 12);
    for (int outline = 0; outline < 4; ++outline) {
        std::vector<std::pair<double, double>> points(size_t(corners(random)));
        for (auto& p : points)
            p = { x(random), y(random) };
        const float sign = outline % 2 ? -1.0f : 1.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto [x0, y0] = points[i];
            const auto [x1, y1] = points[(i + 1) % points.size()];
            coverage.addLine(x0, y0, x1, y1, sign);
        }
    }
}

TEST(ScanlineRuns, RunsGiveTheLevelsPixelByPixelGives)
{
    // Widths around the 64 cells of a word of marks, and wide enough for
    // runs spanning several words.
    const Window windows[] = { { 0, 0, 1, 1 }, { 3, 2, 63, 9 }, { 0, 0, 64, 7 }, { -5, 4, 65, 6 }, { 10, 0, 200, 40 } };
    std::mt19937 random(17);
    for (const Window& w : windows) {
        for (const FillRule rule : { FillRule::EvenOdd, FillRule::NonZero }) {
            for (const bool antialias : { true, false }) {
                for (int trial = 0; trial < 20; ++trial) {
                    SCOPED_TRACE(testing::Message() << "window " << w.width << "x" << w.height << ", rule "
                                                    << int(rule) << ", antialias " << antialias << ", trial " << trial);
                    const std::mt19937 start = random;
                    CoverageAccumulator coverage;
                    const size_t pixels = size_t(w.width) * size_t(w.height);
                    // -1 marks pixels the sweep never named.
                    std::vector<int> perPixel(pixels, -1), byRuns(pixels, -1);
                    auto at = [&](std::vector<int>& image, int y, int x) -> int& {
                        EXPECT_TRUE(x >= w.left && x < w.left + w.width && y >= w.top && y < w.top + w.height);
                        return image[size_t(y - w.top) * size_t(w.width) + size_t(x - w.left)];
                    };
                    coverage.begin(w.left, w.top, w.width, w.height);
                    addRandomOutlines(coverage, w, random);
                    coverage.sweep(antialias, rule, [&](int y, int x, int count, const uint8_t* level) {
                        for (int i = 0; i < count; ++i)
                            at(perPixel, y, x + i) = level[i];
                    });
                    // The same outlines again, into the now empty accumulator.
                    random = start;
                    coverage.begin(w.left, w.top, w.width, w.height);
                    addRandomOutlines(coverage, w, random);
                    coverage.sweepRuns(
                        antialias, rule,
                        [&](int y, int x, int count, const uint8_t* level) {
                            for (int i = 0; i < count; ++i) {
                                EXPECT_EQ(at(byRuns, y, x + i), -1) << "pixel named twice";
                                at(byRuns, y, x + i) = level[i];
                            }
                        },
                        [&](int y, int x, int count, uint8_t level) {
                            EXPECT_NE(level, 0);
                            for (int i = 0; i < count; ++i) {
                                EXPECT_EQ(at(byRuns, y, x + i), -1) << "pixel named twice";
                                at(byRuns, y, x + i) = level;
                            }
                        });
                    // A run of level 0 is left out; the per-pixel sweep
                    // names those pixels with 0.
                    for (size_t i = 0; i < pixels; ++i) {
                        if (byRuns[i] == -1 && perPixel[i] == 0)
                            byRuns[i] = 0;
                    }
                    ASSERT_EQ(byRuns, perPixel);
                }
            }
        }
    }
}

TEST(ScanlineRuns, ConstantRunsBlendAsSinglePixelsDo)
{
    // One colour through one level, and runs of colours (all opaque, or
    // mixed with translucent ones) through one level, against the blend of
    // a single pixel.
    const uint32_t colors[] = { 0xff3366ccu, 0x80402010u, 0x00000000u, 0xffffffffu, 0x01010000u };
    const uint32_t backgrounds[] = { 0xff808080u, 0x00000000u, 0x40102030u };
    for (const uint32_t color : colors) {
        for (const uint32_t background : backgrounds) {
            for (const uint8_t level : { 0, 1, 128, 254, 255 }) {
                for (int count = 1; count <= 9; ++count) {
                    SCOPED_TRACE(testing::Message() << std::hex << color << " over " << background << std::dec
                                                    << ", level " << int(level) << ", " << count << " pixels");
                    std::vector<uint32_t> filled(size_t(count), background), blended(filled);
                    const std::vector<uint8_t> coverage(size_t(count), level);
                    swf::raster::fillSolid(filled.data(), count, color, level);
                    swf::raster::blendSolid(blended.data(), coverage.data(), count, color);
                    EXPECT_EQ(filled, blended);

                    for (const uint32_t other : { 0xff102030u, 0x60302010u }) {
                        std::vector<uint32_t> paint(static_cast<size_t>(count)), run(static_cast<size_t>(count), background);
                        for (int i = 0; i < count; ++i)
                            paint[size_t(i)] = i % 3 == 1 ? other : color | 0xff000000u;
                        swf::raster::blendColors(run.data(), coverage.data(), paint.data(), count);
                        for (int i = 0; i < count; ++i) {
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

TEST(ScanlineGradientCache, TablesMatchFreshOnesAndStayBounded)
{
    swf::Gradient twoStops;
    twoStops.stops = { { 0, { 255, 0, 0, 255 } }, { 255, { 0, 0, 255, 128 } } };
    swf::Gradient linearLight = twoStops;
    linearLight.interpolation = swf::InterpolationMode::Linear;
    swf::Gradient otherStop = twoStops;
    otherStop.stops[1].ratio = 200;
    swf::ColorTransform tinted;
    tinted.rMul = 0.5;
    tinted.gAdd = 40;
    // Gradients that differ in one thing each, so that a key leaving any of
    // them out hands back another's table.
    const std::pair<swf::Gradient, swf::ColorTransform> cases[]
        = { { twoStops, {} }, { linearLight, {} }, { otherStop, {} }, { twoStops, tinted } };
    swf::raster::GradientTableCache cache;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [gradient, transform] : cases) {
            swf::raster::GradientTable fresh;
            ASSERT_TRUE(swf::raster::buildGradientTable(gradient, transform, fresh));
            const auto cached = cache.table(gradient, transform);
            ASSERT_TRUE(cached);
            EXPECT_EQ(*cached, fresh) << "round " << round;
        }
    }
    EXPECT_EQ(cache.size(), std::size(cases));
    EXPECT_FALSE(cache.table(swf::Gradient {}, {}));

    // Many more gradients than it keeps: it stays within its bound, and the
    // one used all along is never the one dropped.
    const auto kept = cache.table(twoStops, {});
    for (int i = 0; i < 3 * int(swf::raster::GradientTableCache::capacity); ++i) {
        swf::Gradient g = twoStops;
        g.stops[0].color = { uint8_t(i), uint8_t(i >> 8), 7, 255 };
        ASSERT_TRUE(cache.table(g, {}));
        EXPECT_LE(cache.size(), swf::raster::GradientTableCache::capacity);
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
    std::uniform_real_distribution<double> unit(0, 1);
    auto color = [&] {
        return swf::Rgba { uint8_t(unit(random) * 255), uint8_t(unit(random) * 255), uint8_t(unit(random) * 255),
            uint8_t(60 + unit(random) * 195) };
    };
    std::vector<std::shared_ptr<const swf::ShapeDefinition>> shapes;
    for (int i = 0; i < count; ++i) {
        const double cx = unit(random) * 2000 - 200, cy = unit(random) * 3400 - 200, r = 100 + unit(random) * 900;
        const int corners = 3 + i % 6;
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int k = 0; k < corners; ++k) {
            const double a = 2 * M_PI * k / corners + unit(random);
            points.push_back({ int32_t(cx + r * std::cos(a)), int32_t(cy + r * std::sin(a)) });
        }
        swf::ShapeStyleGroup group;
        swf::FillStyle first;
        first.color = color();
        if (i % 3 == 1) {
            first.type = i % 2 ? swf::FillType::RadialGradient : swf::FillType::LinearGradient;
            first.gradient.stops = { { 0, color() }, { 255, color() } };
            const double s = 2 * r / 32768;
            first.matrix = { s, s / 3, -s / 4, s, cx, cy };
        }
        group.fills = { first };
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
            e.fill1 = split && k >= points.size() / 2 ? 2 : 1;
            group.edges.push_back(e);
        }
        if (split) {
            // The chord between the halves: fill 1 on one side, fill 2 on the other.
            swf::ShapeEdge chord;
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
    constexpr int width = 83, guard = 64;
    std::mt19937 random(3);
    for (const int height : { 1, 2, 7, 64, 151 }) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        const auto shapes = randomShapes(random, 40);
        const swf::Matrix toDevice { 0.05 * (1 + height / 64), 0, 0, 0.05 * height / 150.0 + 0.01, 0, 0 };
        const size_t pixels = size_t(width) * size_t(height);
        auto frame = [&](std::vector<uint32_t>& memory) {
            memory.assign(pixels + 2 * guard, 0xff204060u);
            return ScanlineTarget { memory.data() + guard, width, height, width };
        };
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
        const swf::raster::ScanlineBatch batch = alone.recorded();
        alone.flush();
        ASSERT_NE(std::vector<uint32_t>(reference.begin() + guard, reference.end() - guard),
            std::vector<uint32_t>(pixels, 0xff204060u))
            << "nothing drawn";

        // Split at every row, each band by its own painter.
        for (int split = 1; split < height; ++split) {
            std::vector<uint32_t> memory;
            const ScanlineTarget target = frame(memory);
            swf::raster::BandPainter upper, lower;
            lower.draw(batch, target, split, height);
            upper.draw(batch, target, 0, split);
            ASSERT_EQ(memory, reference) << "split at row " << split;
        }

        // Through the renderer's own flush, the lower band on its thread.
        swf::raster::ScanlineRenderer parallel;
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

} // namespace
