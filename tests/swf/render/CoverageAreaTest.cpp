// The accumulator's coverage against the exact area of a triangle in each
// pixel, computed apart by clipping the triangle to the pixel's square.
#include "swf/render/raster/CoverageAccumulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Point = std::pair<double, double>;

// The part of a convex polygon on the side of x (or y, when vertical) =
// edge where keep() holds.
std::vector<Point> clipped(const std::vector<Point>& polygon, bool vertical, double edge, bool keepBelow)
{
    std::vector<Point> out;
    auto inside = [&](const Point& p) { return ((vertical ? p.second : p.first) <= edge) == keepBelow; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            out.push_back(a);
        const double ca = vertical ? a.second : a.first, cb = vertical ? b.second : b.first;
        if (inside(a) != inside(b) && ca != cb) {
            const double t = (edge - ca) / (cb - ca);
            out.push_back({ a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t });
        }
    }
    return out;
}

double areaInPixel(const std::vector<Point>& triangle, int x, int y)
{
    std::vector<Point> p = clipped(triangle, false, x, false);
    p = clipped(p, false, x + 1, true);
    p = clipped(p, true, y, false);
    p = clipped(p, true, y + 1, true);
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        twice += a.first * b.second - b.first * a.second;
    }
    return std::abs(twice) / 2;
}

TEST(ScanlineCoverage, EachPixelHoldsTheTrianglesAreaInIt)
{
    // Windows whose rows end on either side of a word of 64 marks and of
    // the 57 cells one unaligned word can mark; triangles reaching past
    // every side, some far past them, some long and flat, crossing a whole
    // row in one line, some thin slivers within one column of cells
    // (upright or nearly so) on either side of a byte and of a word of
    // marks; drawn whole line by line, and in bands as one polyline.
    const int widths[] = { 1, 7, 55, 56, 57, 62, 63, 64, 65, 120, 127, 128, 129, 190 };
    std::mt19937 random(23);
    for (const int width : widths) {
        const int height = 9;
        std::uniform_real_distribution<double> x(-20, width + 20), y(-3, height + 3);
        const double sliverColumns[] = { 0, 7, 8, 63, 64 };
        for (int trial = 0; trial < 34; ++trial) {
            std::vector<Point> triangle = { { x(random), y(random) }, { x(random), y(random) }, { x(random), y(random) } };
            if (trial % 6 == 1)
                triangle[0] = { -1e6, y(random) };
            if (trial % 6 == 2)
                triangle[1] = { x(random), 1e7 };
            if (trial % 6 == 3)
                triangle = { { -2, 1.3 }, { width + 3.0, 1.7 }, { -2, 2.1 } }; // flat, across every cell
            if (trial % 6 == 4)
                triangle = { { width - 0.7, -1.0 }, { width + 5.0, height + 1.0 }, { width - 0.2, height + 1.0 } };
            if (trial >= 24) {
                const double c = std::min(sliverColumns[(trial - 24) / 2], width - 1.0);
                if (trial % 2 == 0)
                    triangle = { { c + 0.2, -1.0 }, { c + 0.9, height + 1.0 }, { c + 0.3, 2.6 } };
                else
                    triangle = { { c + 0.5, -2.0 }, { c + 0.5, height + 2.0 }, { c + 0.8, 4.5 } };
            }
            for (const int bands : { 1, 3 }) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", trial " << trial << ", bands " << bands);
                swf::raster::CoverageAccumulator coverage;
                std::vector<int> levels(size_t(width * height), 0);
                for (int band = 0; band < bands; ++band) {
                    coverage.beginBand(0, 0, width, height, height * band / bands, height * (band + 1) / bands);
                    if (bands == 1) {
                        for (size_t i = 0; i < 3; ++i) {
                            const auto [x0, y0] = triangle[i];
                            const auto [x1, y1] = triangle[(i + 1) % 3];
                            coverage.addLine(x0, y0, x1, y1, 1);
                        }
                    } else {
                        const double closed[] = { triangle[0].first, triangle[0].second, triangle[1].first,
                            triangle[1].second, triangle[2].first, triangle[2].second, triangle[0].first,
                            triangle[0].second };
                        coverage.addPolyline(closed, 4, 1);
                    }
                    coverage.sweep(true, [&](int y, int x, int count, const uint8_t* level) {
                        ASSERT_TRUE(y >= 0 && y < height && x >= 0 && x + count <= width);
                        for (int i = 0; i < count; ++i)
                            levels[size_t(y * width + x + i)] = level[i];
                    });
                }
                for (int py = 0; py < height; ++py) {
                    for (int px = 0; px < width; ++px) {
                        const double expected = areaInPixel(triangle, px, py) * 255;
                        ASSERT_NEAR(levels[size_t(py * width + px)], expected, 1.5) << "pixel " << px << ", " << py;
                    }
                }
            }
        }
    }
}

} // namespace

TEST(ScanlineCoverage, GapsAndHolesInARowHoldTheirAreas)
{
    // Two triangles over the same rows: apart, with untouched cells (up to
    // words of marks) between them, and one inside the other, a hole under
    // odd-even and filled under non-zero winding. The sweep sets the cells
    // between a row's touched ones as one level.
    using swf::raster::FillRule;
    const int width = 200, height = 12;
    struct Case {
        const char* name;
        std::vector<Point> a, b;
        bool nested;
    };
    const Case cases[] = {
        { "apart by a few cells", { { 1.3, 0.4 }, { 20.7, 5.2 }, { 3.1, 11.6 } }, { { 24.2, 1.1 }, { 40.5, 6.3 }, { 26.9, 10.8 } },
            false },
        { "apart by two words", { { 0.6, 2.2 }, { 9.4, 0.3 }, { 5.5, 11.1 } }, { { 150.2, 0.7 }, { 199.6, 5.9 }, { 161.3, 11.9 } },
            false },
        { "one inside the other", { { 2.5, 0.2 }, { 190.4, 1.3 }, { 60.2, 11.8 } }, { { 40.6, 2.4 }, { 120.3, 3.1 }, { 61.7, 8.2 } },
            true },
    };
    for (const Case& c : cases) {
        for (const FillRule rule : { FillRule::EvenOdd, FillRule::NonZero }) {
            SCOPED_TRACE(testing::Message() << c.name << ", rule " << int(rule));
            swf::raster::CoverageAccumulator coverage;
            coverage.begin(0, 0, width, height);
            for (const std::vector<Point>* triangle : { &c.a, &c.b }) {
                std::vector<double> closed;
                for (size_t i = 0; i <= 3; ++i) {
                    closed.push_back((*triangle)[i % 3].first);
                    closed.push_back((*triangle)[i % 3].second);
                }
                coverage.addPolyline(closed.data(), 4, 1);
            }
            std::vector<int> levels(size_t(width * height), 0);
            coverage.sweep(true, rule, [&](int y, int x, int count, const uint8_t* level) {
                ASSERT_TRUE(y >= 0 && y < height && x >= 0 && x + count <= width);
                for (int i = 0; i < count; ++i)
                    levels[size_t(y * width + x + i)] = level[i];
            });
            for (int py = 0; py < height; ++py) {
                for (int px = 0; px < width; ++px) {
                    const double a = areaInPixel(c.a, px, py), b = areaInPixel(c.b, px, py);
                    const double expected = (!c.nested ? a + b : rule == FillRule::EvenOdd ? a - b : a) * 255;
                    ASSERT_NEAR(levels[size_t(py * width + px)], expected, 1.5) << "pixel " << px << ", " << py;
                }
            }
        }
    }
}
