// Lines one pixel wide drawn straight as coverage: held to the ink their
// length gives, to the stroke outline they replace under turned, stretched
// and skewed frames, at corners, band borders and masks, and against input
// no tool writes.
#include "RenderTestScenes.h"
#include "ScanlineComparison.h"

#include "swf/render/raster/CoverageAccumulator.h"
#include "swf/render/raster/HairlinePaths.h"
#include "swf/render/raster/HairlineRaster.h"
#include "swf/render/raster/StrokeOutlines.h"

#include <cmath>
#include <numbers>

using namespace rendertest;

namespace {

using swf::CapStyle;

constexpr int size = 64;

// Levels 0..255 over a size x size window at the origin.
using Levels = std::vector<int>;

struct Point {
    double x, y; // pixels; a pixel is 20 twips
};

// One path of a line through the points, straight edges (a curve where
// `bend` is set, its control point being the chord's middle moved by it).
swf::raster::LineEdges pathThrough(const std::vector<Point>& points, Point bend = { 0, 0 })
{
    swf::raster::LineEdges line { 1, {}, { 0 } };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i], b = points[i + 1];
        const bool curved = bend.x != 0 || bend.y != 0;
        const Point c { (a.x + b.x) / 2 + bend.x, (a.y + b.y) / 2 + bend.y };
        line.edges.push_back({ twips(a.x), twips(a.y), twips(c.x), twips(c.y), twips(b.x), twips(b.y), 0, 0, curved });
    }
    return line;
}

swf::LineStyle hairlineStyle(CapStyle cap = CapStyle::None)
{
    swf::LineStyle style;
    style.width = 0;
    style.startCap = style.endCap = cap;
    return style;
}

// The matrix from twips to pixels after `m` (given in pixels).
swf::Matrix fromTwips(const swf::Matrix& m)
{
    return { m.a / 20, m.b / 20, m.c / 20, m.d / 20, m.tx, m.ty };
}

// The line drawn by the hairline rasterizer, the window cut into bands at
// the given rows.
Levels hairline(const swf::raster::LineEdges& line, const swf::LineStyle& style, const swf::Matrix& m,
    std::vector<int> cuts = {}, bool antialias = true)
{
    std::vector<double> points;
    std::vector<swf::raster::RecordedHairline> paths;
    swf::raster::appendHairlinePaths(line, style, fromTwips(m), size, size, 1 << 20, points, paths);
    Levels levels(size * size, 0);
    swf::raster::HairlineRaster raster;
    cuts.insert(cuts.begin(), 0);
    cuts.push_back(size);
    for (size_t band = 0; band + 1 < cuts.size(); ++band) {
        raster.beginBand(0, 0, size, size, cuts[band], cuts[band + 1], antialias);
        for (const swf::raster::RecordedHairline& path : paths)
            raster.addPath(points.data() + 2 * path.first, path.end - path.first, path.startReach, path.endReach,
                path.closed);
        raster.sweep([&](int y, int x, int count, const uint8_t* coverage) {
            EXPECT_TRUE(y >= cuts[band] && y < cuts[band + 1] && x >= 0 && x + count <= size) << x << ", " << y;
            for (int i = 0; i < count; ++i)
                levels[size_t(y * size + x + i)] = coverage[i];
        });
    }
    return levels;
}

// The same line as the stroke path draws it: its one-pixel outline filled
// by the non-zero rule.
Levels outlined(const swf::raster::LineEdges& line, const swf::LineStyle& style, const swf::Matrix& m)
{
    const swf::Matrix toDevice = fromTwips(m);
    const swf::raster::StrokeOutline outline
        = swf::raster::strokeOutline(line, style, swf::raster::StrokeKey::onScreenOf(toDevice, 1));
    swf::raster::CoverageAccumulator cells;
    cells.begin(0, 0, size, size);
    for (size_t k = 0; k + 1 < outline.starts.size(); ++k) {
        std::vector<double> contour;
        for (uint32_t p = outline.starts[k]; p <= outline.starts[k + 1]; ++p) {
            const swf::raster::FlatPoint& point = outline.points[p < outline.starts[k + 1] ? p : outline.starts[k]];
            contour.push_back(point.x + toDevice.tx);
            contour.push_back(point.y + toDevice.ty);
        }
        cells.addPolyline(contour.data(), contour.size() / 2, 1);
    }
    Levels levels(size * size, 0);
    cells.sweep(true, swf::raster::FillRule::NonZero, [&](int y, int x, int count, const uint8_t* coverage) {
        for (int i = 0; i < count; ++i)
            levels[size_t(y * size + x + i)] = coverage[i];
    });
    return levels;
}

double ink(const Levels& levels)
{
    double sum = 0;
    for (const int level : levels)
        sum += level / 255.0;
    return sum;
}

int at(const Levels& levels, int x, int y)
{
    return levels[size_t(y * size + x)];
}

int largestDifference(const Levels& a, const Levels& b)
{
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

swf::Matrix turned(double degrees, double sx, double sy, double skew = 0)
{
    const double r = degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
    // Scale (and skew) first, then turn, about the window's centre.
    const double a = c * sx, b = s * sx, cc = c * skew * sy - s * sy, d = s * skew * sy + c * sy;
    const double centre = size / 2.0;
    return { a, b, cc, d, centre - a * centre - cc * centre, centre - b * centre - d * centre };
}

} // namespace

TEST(HairlineRasterInk, ASegmentLeavesItsLengthAndItsCaps)
{
    struct Case {
        const char* name;
        Point from, to;
    };
    const std::vector<Case> segments {
        { "horizontal", { 10, 20.5 }, { 50, 20.5 } },
        { "horizontal between rows", { 10.3, 20 }, { 49.8, 20 } },
        { "vertical", { 31.25, 8 }, { 31.25, 52 } },
        { "diagonal", { 10, 10 }, { 50, 50 } },
        { "shallow", { 6.7, 30.1 }, { 57.2, 41.9 } },
        { "steep, upwards", { 40.4, 58.3 }, { 29.9, 5.6 } },
        { "within one pixel", { 30.2, 30.3 }, { 30.7, 30.6 } },
    };
    const std::vector<std::pair<CapStyle, double>> caps { { CapStyle::None, 0 }, { CapStyle::Square, 1 },
        { CapStyle::Round, std::numbers::pi / 4 } };
    for (const Case& c : segments) {
        for (const auto& [cap, capInk] : caps) {
            SCOPED_TRACE(testing::Message() << c.name << ", cap " << int(cap));
            const double length = std::hypot(c.to.x - c.from.x, c.to.y - c.from.y);
            const Levels levels = hairline(pathThrough({ c.from, c.to }), hairlineStyle(cap), {});
            // Each pixel rounds to a 255th of its share.
            EXPECT_NEAR(ink(levels), length + capInk, 0.005 * length + 0.02);
        }
    }
}

TEST(HairlineRasterInk, AxisLinesOnPixelCentresFillOneRowOrColumn)
{
    const Levels across = hairline(pathThrough({ { 10, 20.5 }, { 50, 20.5 } }), hairlineStyle(), {});
    const Levels down = hairline(pathThrough({ { 12.5, 5 }, { 12.5, 45 } }), hairlineStyle(), {});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            EXPECT_EQ(at(across, x, y), y == 20 && x >= 10 && x < 50 ? 255 : 0) << x << ", " << y;
            EXPECT_EQ(at(down, x, y), x == 12 && y >= 5 && y < 45 ? 255 : 0) << x << ", " << y;
        }
    }
    // A diagonal is its own mirror image across the diagonal.
    const Levels diagonal = hairline(pathThrough({ { 8, 8 }, { 50, 50 } }), hairlineStyle(CapStyle::Round), {});
    // Its ends are cut square to the x axis, so only its inside is.
    for (int y = 10; y < 48; ++y)
        for (int x = 10; x < 48; ++x)
            EXPECT_EQ(at(diagonal, x, y), at(diagonal, y, x)) << x << ", " << y;
    // Every pixel it touches lies within a pixel of the centre line.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (at(diagonal, x, y) > 0) {
                EXPECT_LE(std::abs(x - y), 2) << x << ", " << y;
            }
        }
    }
}

TEST(HairlineRasterCorners, PiecesMeetWithoutSeamsOrDoubleInk)
{
    // A straight line cut into pieces anywhere, or run back over itself,
    // draws as the one segment does: the pieces' coverage is not summed
    // where they meet or overlap, and no pixel at a cut is left light.
    // Every cut lies on whole twips, exactly on the line.
    const Point from { 7.3, 12.9 }, to { 55.3, 40.9 };
    auto along = [&](int eightieths) { return Point { from.x + 0.6 * eightieths, from.y + 0.35 * eightieths }; };
    const Levels whole = hairline(pathThrough({ from, to }), hairlineStyle(CapStyle::Square), {});
    struct Case {
        const char* name;
        std::vector<Point> points;
    };
    const std::vector<Case> cases {
        { "cut in two", { from, along(33), to } },
        { "cut every 0.7 pixel", [&] {
             std::vector<Point> points;
             for (int i = 0; i <= 80; ++i)
                 points.push_back(along(i));
             return points;
         }() },
        { "back over itself", { from, along(64), along(24), to } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(largestDifference(hairline(pathThrough(c.points), hairlineStyle(CapStyle::Square), {}), whole), 1);
    }
    // A closed square has a corner where it starts, like its other three:
    // no caps, and the four corners alike.
    const Levels square = hairline(
        pathThrough({ { 10.5, 10.5 }, { 50.5, 10.5 }, { 50.5, 50.5 }, { 10.5, 50.5 }, { 10.5, 10.5 } }),
        hairlineStyle(CapStyle::Round), {});
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            SCOPED_TRACE(testing::Message() << dx << ", " << dy);
            const int start = at(square, 10 + dx, 10 + dy);
            EXPECT_EQ(at(square, 50 - dx, 10 + dy), start);
            EXPECT_EQ(at(square, 50 - dx, 50 - dy), start);
            EXPECT_EQ(at(square, 10 + dx, 50 - dy), start);
        }
    }
    EXPECT_EQ(at(square, 10, 10), 255);
    EXPECT_EQ(at(square, 9, 9), 0);
}

TEST(HairlineRasterOutline, CloseToTheStrokeOutlineUnderAnyFrame)
{
    // A path with gentle and sharp corners, curves and crossings, closed
    // and open, under frames that turn, stretch and skew it. The stroke
    // path's outline has round joins; the hairline's corners are cut, and
    // differ most where the zigzag turns back sharply, so only the mean is
    // held tightly. Measured: a mean difference of 1.4 to 6.3 levels over
    // the pixels either touches (the largest 117, at the sharpest corner),
    // and 0.1% to 3.8% less ink, the round joins' share.
    const std::vector<Point> zigzag { { 12, 40 }, { 20, 20 }, { 30, 44 }, { 38, 18 }, { 50, 42 }, { 22, 30 } };
    const std::vector<std::pair<const char*, swf::raster::LineEdges>> lines {
        { "a zigzag crossing itself", pathThrough(zigzag) },
        { "the zigzag's edges curved", pathThrough(zigzag, { 3, -2 }) },
        { "a closed triangle", pathThrough({ { 14, 14 }, { 50, 22 }, { 24, 50 }, { 14, 14 } }) },
    };
    const std::vector<std::pair<const char*, swf::Matrix>> frames {
        { "upright", {} },
        { "turned 30 degrees", turned(30, 1, 1) },
        { "turned 100 degrees", turned(100, 1, 1) },
        { "stretched", turned(0, 1.3, 0.6) },
        { "stretched and turned", turned(-55, 0.5, 1.4) },
        { "skewed", turned(20, 1, 0.9, 0.6) },
    };
    for (const auto& [lineName, line] : lines) {
        for (const auto& [frameName, frame] : frames) {
            SCOPED_TRACE(testing::Message() << lineName << ", " << frameName);
            const swf::LineStyle style = hairlineStyle(CapStyle::Round);
            const Levels drawn = hairline(line, style, frame), reference = outlined(line, style, frame);
            double sum = 0;
            int touched = 0;
            for (size_t i = 0; i < drawn.size(); ++i) {
                if (drawn[i] != 0 || reference[i] != 0) {
                    sum += std::abs(drawn[i] - reference[i]);
                    ++touched;
                }
            }
            ASSERT_GT(touched, 100);
            EXPECT_LE(sum / touched, 7.0);
            EXPECT_NEAR(ink(drawn), ink(reference), 0.045 * ink(reference));
        }
    }
}

TEST(HairlineRasterBands, BandsJoinWithoutATrace)
{
    const swf::raster::LineEdges line
        = pathThrough({ { 3.2, 60.1 }, { 30.7, 3.4 }, { 60.3, 31.9 }, { 11.1, 33.3 } }, { 4, 5 });
    const Levels whole = hairline(line, hairlineStyle(CapStyle::Round), {});
    for (const std::vector<int>& cuts : std::vector<std::vector<int>> { { 1 }, { 17 }, { 31, 32, 33 }, { 63 } }) {
        SCOPED_TRACE(testing::Message() << "cut at " << cuts.front());
        EXPECT_EQ(hairline(line, hairlineStyle(CapStyle::Round), {}, cuts), whole);
    }
}

TEST(HairlineRasterQuality, WithoutAntialiasingPixelsAtLeastHalfCoveredAreFull)
{
    const swf::raster::LineEdges line = pathThrough({ { 5.5, 9.2 }, { 58.1, 30.6 }, { 20.3, 55.7 } }, { 2, 3 });
    const Levels smooth = hairline(line, hairlineStyle(), {});
    const Levels hard = hairline(line, hairlineStyle(), {}, {}, false);
    int full = 0;
    for (size_t i = 0; i < hard.size(); ++i) {
        ASSERT_TRUE(hard[i] == 0 || hard[i] == 255) << hard[i];
        EXPECT_EQ(hard[i] == 255, smooth[i] >= 128) << "pixel " << i << " at " << smooth[i];
        full += hard[i] == 255 ? 1 : 0;
    }
    EXPECT_GT(full, 60);
}

TEST(HairlineRasterBadInput, FarSegmentsStayInTheWindowAndCostNothingOutside)
{
    swf::raster::HairlineRaster raster;
    struct Case {
        const char* name;
        std::vector<double> points;
        bool draws;
    };
    const std::vector<Case> cases {
        { "far outside", { -1e12, -1e12, -1e12 + 5, -1e12 + 9 }, false },
        { "beside the window", { 100, -50, 100, 500 }, false },
        { "across from far away", { -1e13, -1e13, 1e13, 1e13 }, true },
        { "across, nearly flat", { -1e15, 20, 1e15, 21 }, true },
        { "a dot", { 30.5, 30.5, 30.5, 30.5 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raster.beginBand(0, 0, size, size, 0, size, true);
        raster.addPath(c.points.data(), c.points.size() / 2, 0.5, 0.5, false);
        int touched = 0;
        raster.sweep([&](int y, int x, int count, const uint8_t*) {
            EXPECT_TRUE(y >= 0 && y < size && x >= 0 && x + count <= size) << x << ", " << y << ", " << count;
            touched += count;
        });
        EXPECT_EQ(touched > 0, c.draws);
    }
    // A million segments, curves included, far outside: each is one chord,
    // and the points added stay within the given bound.
    swf::raster::LineEdges far = pathThrough({ { 0, 0 } });
    far.edges.clear();
    constexpr int32_t limit = (1 << 30) - 1;
    for (int i = 0; i < 1'000'000; ++i)
        far.edges.push_back({ limit - i, limit, limit, -limit, limit - i - 1, limit, 0, 0, i % 2 == 0 });
    std::vector<double> points;
    std::vector<swf::raster::RecordedHairline> paths;
    swf::raster::appendHairlinePaths(far, hairlineStyle(), { 1e4, 0, 0, 1e4, 0, 0 }, size, size, 1'500'000, points,
        paths);
    EXPECT_EQ(points.size() / 2, 1'000'001u);
    // On screen, curves are cut finely until the bound, then become chords.
    std::vector<Point> walk;
    for (int i = 0; i <= 10'000; ++i)
        walk.push_back({ 5.0 + i % 50, 5.0 + i % 37 });
    points.clear();
    paths.clear();
    swf::raster::appendHairlinePaths(pathThrough(walk, { 30, -40 }), hairlineStyle(), fromTwips({}), size, size,
        20'000, points, paths);
    EXPECT_GE(points.size() / 2, 20'000u);
    EXPECT_LE(points.size() / 2, 30'001u);
}

TEST(HairlineRasterScenes, MasksAndQualityThroughTheRenderer)
{
    // A hairline grid half under a mask: the scanline renderer draws it as
    // QPainter does, and at low quality with no partial pixels.
    std::vector<swf::ShapeEdge> grid;
    for (int i = 0; i < 6; ++i) {
        grid.push_back(straight(10, 15.5 + 20 * i, 190, 15.5 + 20 * i, 0, 0, 1));
        grid.push_back(straight(12.5 + 30 * i, 5, 12.5 + 30 * i, 140, 0, 0, 1));
    }
    swf::ShapeStyleGroup group;
    swf::LineStyle style = hairlineStyle(CapStyle::None);
    style.color = { 20, 40, 160, 255 };
    group.lines = { style };
    group.edges = grid;
    const auto shape = shapeOf({ group });
    {
        swf::DisplayList root;
        placeShape(root, 1, filledRectangle(40, 30, 100, 70, solid(red))).clipDepth = 2;
        placeShape(root, 2, shape);
        expectLikeQPainter(sceneOf(root));
    }
    swf::DisplayList root;
    placeShape(root, 1, shape, { 0.985, 0.174, -0.174, 0.985, 600, -200 }); // turned 10 degrees
    swf::RenderScene scene = sceneOf(root);
    scene.quality = swf::Quality::Low;
    const QImage image = renderWith(Rasterizer::Scanline, scene, { 200, 150 });
    int partial = 0, full = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int level = qBlue(image.pixel(x, y)) - qRed(image.pixel(x, y));
            partial += level > 0 && level < 140 ? 1 : 0;
            full += level == 140 ? 1 : 0;
        }
    }
    EXPECT_EQ(partial, 0);
    EXPECT_GT(full, 1000);
}
