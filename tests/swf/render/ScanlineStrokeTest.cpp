// Lines drawn by the scanline rasterizer as filled stroke outlines: the
// same pictures as the QPainter renderer over joins, caps and widths, the
// geometry of joins and caps at sample points, and hostile lines that must
// stay inside the frame.
#include "RenderTestScenes.h"
#include "ScanlineComparison.h"

#include "swf/render/raster/ScanlineRenderer.h"

#include <cmath>
#include <numbers>
#include <random>

using namespace rendertest;

namespace {

// Both caps get the same style here; cases that need different ends set endCap afterwards. Width
// is in twips, and 0 asks for a hairline.
swf::LineStyle lineOf(uint16_t width, swf::Rgba color, swf::JoinStyle join = swf::JoinStyle::Round,
    swf::CapStyle cap = swf::CapStyle::Round)
{
    swf::LineStyle line;
    line.width = width;
    line.color = color;
    line.join = join;
    line.startCap = line.endCap = cap;
    return line;
}

// A straight edge with no fill on either side, stroked with line style `line`, which is 1-based,
// so the default is the group's first style.
swf::ShapeEdge lineEdge(double x0, double y0, double x1, double y1, uint16_t line = 1)
{
    return straight(x0, y0, x1, y1, 0, 0, line);
}

// Built from a straight edge between the same ends, then given a control point. The control point
// is converted with twips() like the ends, so all three points take the same units.
swf::ShapeEdge lineCurve(double x0, double y0, double cx, double cy, double x1, double y1, uint16_t line = 1)
{
    swf::ShapeEdge e = lineEdge(x0, y0, x1, y1, line);
    e.controlX = twips(cx);
    e.controlY = twips(cy);
    e.curved = true;
    return e;
}

// An open path with a sharp corner, a wide corner and a curve, and a
// closed triangle: every join and both ends of an open path.
std::vector<swf::ShapeEdge> joinsAndEnds()
{
    // The first four edges chain end to start into one open path. The jump from (130, 40) to (140,
    // 70) starts the triangle, whose last edge returns to its own start. Other tests rely on this
    // order: indices 0 to 3 are the open path and 4 to 6 the triangle.
    return { lineEdge(10, 60, 40, 15), lineEdge(40, 15, 55, 60), lineEdge(55, 60, 85, 50),
        lineCurve(85, 50, 110, 10, 130, 40), lineEdge(140, 70, 190, 80), lineEdge(190, 80, 160, 130),
        lineEdge(160, 130, 140, 70) };
}

// The group has lines but no fills, so the stroke is the only thing drawn.
std::shared_ptr<const swf::ShapeDefinition> linesOnly(std::vector<swf::LineStyle> lines,
    std::vector<swf::ShapeEdge> edges)
{
    swf::ShapeStyleGroup group;
    group.lines = std::move(lines);
    group.edges = std::move(edges);
    return shapeOf({ group });
}

// High quality is the default, so only tests that check quality pass another value.
swf::RenderScene sceneAt(const swf::DisplayList& root, swf::Quality quality = swf::Quality::High)
{
    swf::RenderScene scene = sceneOf(root);
    scene.quality = quality;
    return scene;
}

// The shape's lines stroked by the scanline renderer alone, at one pixel
// per 20 twips over white.
QImage strokedAlone(const std::shared_ptr<const swf::ShapeDefinition>& shape)
{
    // 100 by 100 pixels covers 2000 by 2000 twips at this scale.
    QImage image({ 100, 100 }, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const swf::Matrix toDevice { 1 / 20.0, 0, 0, 1 / 20.0, 0, 0 };
    swf::raster::ScanlineRenderer renderer;
    // A null shape fails the expectation, and the untouched white image is returned so the sample
    // checks fail as well rather than crash.
    swf::raster::ScanlineShape* scanned = renderer.shapeFor(shape, toDevice);
    EXPECT_TRUE(scanned);
    if (!scanned)
        return image;
    // The stride is given in 32-bit pixels, so a byte count of, say, 400 per row becomes 100.
    const swf::raster::ScanlineTarget target { reinterpret_cast<uint32_t*>(image.bits()), image.width(),
        image.height(), image.bytesPerLine() / 4 };
    // Strokes only group 0 of the scanned shape, under the same toDevice matrix the shape was
    // scanned with.
    EXPECT_TRUE(renderer.strokeGroup(target, *scanned, 0, toDevice, {}, 1 / 20.0, {}, true));
    // The image is returned only after flush, so anything the renderer still holds is written into
    // it first.
    renderer.flush();
    return image;
}

} // namespace

// Every join, cap and width is tried: 3 by 3 by 9 makes 81 scenes, each checked against the
// QPainter renderer.
TEST(ScanlineStrokeComparison, JoinsCapsAndWidthsMatchTheQPainterRenderer)
{
    using swf::CapStyle;
    using swf::JoinStyle;
    struct Width {
        const char* name;
        uint16_t twips;
        swf::Matrix matrix;
        bool noHScale = false, noVScale = false;
    };
    // fourTimes shifts the enlarged picture back by 300 by 200 pixels, so a point at x = 100 lands
    // at 400 - 300 = 100 again. The quarter scale turns the 60-twip line into 15 twips, three
    // quarters of a pixel.
    const swf::Matrix quarter { 0.25, 0, 0, 0.25, 0, 0 }, fourTimes { 4, 0, 0, 4, -300 * 20, -200 * 20 };
    const std::vector<Width> widths {
        { "hairline", 0, {} },
        { "sub-pixel, drawn one pixel wide", 12, {} },
        { "one pixel", 20, {} },
        { "a few pixels", 86, {} },
        { "wide", 260, {} },
        { "a wide line scaled under one pixel", 60, quarter },
        { "no scale under a 4x scale", 50, fourTimes, true, true },
        { "no horizontal scale under a 4x by 1x scale", 50, { 4, 0, 0, 1, -300 * 20, 0 }, true, false },
        { "no vertical scale under a 4x by 1x scale", 50, { 4, 0, 0, 1, -300 * 20, 0 }, false, true },
    };
    for (const JoinStyle join : { JoinStyle::Round, JoinStyle::Bevel, JoinStyle::Miter }) {
        for (const CapStyle cap : { CapStyle::Round, CapStyle::None, CapStyle::Square }) {
            for (const Width& w : widths) {
                SCOPED_TRACE(testing::Message() << "join " << int(join) << ", cap " << int(cap) << ", " << w.name);
                swf::LineStyle line = lineOf(w.twips, { 30, 60, 200, 255 }, join, cap);
                // The no-scale flags apply only to the last three widths; every other width leaves
                // them false.
                line.noHScale = w.noHScale;
                line.noVScale = w.noVScale;
                swf::DisplayList root;
                placeShape(root, 1, linesOnly({ line }, joinsAndEnds()), w.matrix);
                expectLikeQPainter(sceneAt(root));
            }
        }
    }
}

TEST(ScanlineStrokeComparison, LinePaintsAndQualitiesMatchTheQPainterRenderer)
{
    swf::LineStyle gradientLine = lineOf(200, black);
    gradientLine.hasFill = true;
    gradientLine.fill.type = swf::FillType::LinearGradient;
    // The translation centres the gradient at pixel (100, 75). The 0.006 scale sizes its square in
    // the same twip units as the shape.
    gradientLine.fill.matrix = { 0.006, 0, 0, 0.006, 100 * 20, 75 * 20 };
    // Stops run from opaque red to blue at about half alpha, so the line shows both colour and
    // alpha change along its length.
    gradientLine.fill.gradient.stops = { { 0, red }, { 255, { 0, 0, 255, 128 } } };
    swf::LineStyle bitmapLine = lineOf(200, black);
    bitmapLine.hasFill = true;
    bitmapLine.fill.type = swf::FillType::ClippedBitmap; // with no bitmap behind it: QPainter's fallback
    const swf::LineStyle translucent = lineOf(160, { 200, 0, 0, 120 });

    // A filled shape with the line around it, so that the line lies over
    // its own group's fill.
    auto outlined = [](const swf::LineStyle& line) {
        swf::ShapeStyleGroup group;
        group.fills = { solid({ 250, 220, 0, 255 }) };
        group.lines = { line };
        group.edges = rectangleEdges(30, 30, 140, 90, 1, 1);
        group.edges.push_back(lineCurve(30, 30, 100, 140, 170, 30));
        return shapeOf({ group });
    };
    struct Case {
        const char* name;
        swf::LineStyle line;
        swf::Quality quality = swf::Quality::High;
        swf::ColorTransform color = {};
    };
    // Red is scaled to 0.4, green gets 90 added and alpha is scaled to 0.6, so multipliers, an
    // offset and alpha are all exercised.
    swf::ColorTransform tint;
    tint.rMul = 0.4;
    tint.gAdd = 90;
    tint.aMul = 0.6;
    const std::vector<Case> cases {
        { "gradient line", gradientLine },
        { "bitmap line", bitmapLine },
        { "translucent line over its fill", translucent },
        { "colour transform", translucent, swf::Quality::High, tint },
        { "medium quality", translucent, swf::Quality::Medium },
        { "low quality", translucent, swf::Quality::Low },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swf::DisplayList root;
        // placeShape returns the placed object, so its colour transform is set in place before the
        // scene is built.
        placeShape(root, 1, outlined(c.line)).colorTransform = c.color;
        expectLikeQPainter(sceneAt(root, c.quality));
    }
}

TEST(ScanlineStrokeComparison, OneRendererFollowsChangingScales)
{
    // The outlines are cached by scale: each frame must still get its own.
    const swf::LineStyle minimum = lineOf(10, red), scaling = lineOf(80, blue, swf::JoinStyle::Miter);
    swf::ShapeStyleGroup group;
    group.lines = { minimum, scaling };
    group.edges = joinsAndEnds();
    // Edges 4 to 6, the closed triangle, take the mitred 80-twip style; the open path keeps the
    // 10-twip style, which stays under a pixel at every scale here.
    for (size_t i = 4; i < group.edges.size(); ++i)
        group.edges[i].line = 2;
    const auto shape = shapeOf({ group });
    // One renderer serves every frame, so whatever it caches carries over between scales. The
    // reference is rendered afresh each time.
    swf::Renderer renderer;
    renderer.setRasterizer(Rasterizer::Scanline);
    // The list comes back to 1.0 after other scales, then to a scale barely off 1.0, so both a
    // repeat and a near-repeat of a cached scale are drawn.
    for (const double scale : { 1.0, 2.5, 0.4, 1.0, 1.0001 }) {
        SCOPED_TRACE(scale);
        swf::DisplayList root;
        placeShape(root, 1, shape, { scale, 0, 0, scale, 5 * 20, 3 * 20 });
        const swf::RenderScene scene = sceneAt(root);
        QImage image({ 200, 150 }, QImage::Format_ARGB32_Premultiplied);
        renderer.render(image, scene);
        expectCloseTo(image, renderWith(Rasterizer::QPainter, scene, { 200, 150 }));
    }
}

TEST(ScanlineStrokeComparison, SharpTurnsClosedPathsAndStopsMatchTheQPainterRenderer)
{
    using swf::CapStyle;
    using swf::JoinStyle;
    // Corners turning both ways, from a right angle down to a few degrees
    // and a full reversal, where miters run past their limits.
    const std::vector<swf::ShapeEdge> corners { lineEdge(10, 20, 50, 20), lineEdge(50, 20, 50, 50),
        lineEdge(50, 50, 90, 46), lineEdge(90, 46, 130, 50), lineEdge(130, 50, 70, 53), lineEdge(70, 53, 120, 20),
        lineEdge(120, 20, 170, 20), lineEdge(170, 20, 140, 20) };
    // Closed paths wound both ways, one of curves, and one that goes out
    // and straight back.
    const std::vector<swf::ShapeEdge> closed { lineEdge(10, 70, 60, 70), lineEdge(60, 70, 60, 120),
        lineEdge(60, 120, 10, 120), lineEdge(10, 120, 10, 70), lineEdge(80, 70, 80, 120), lineEdge(80, 120, 120, 95),
        lineEdge(120, 95, 80, 70), lineCurve(150, 70, 180, 70, 180, 95), lineCurve(180, 95, 180, 125, 150, 125),
        lineCurve(150, 125, 130, 100, 150, 70), lineEdge(130, 135, 190, 135), lineEdge(190, 135, 130, 135) };
    // Points the path stays at: a zero-length edge inside a path, a curve
    // whose control point lies on an end, and paths that never move.
    const std::vector<swf::ShapeEdge> stops { lineEdge(20, 30, 60, 30), lineEdge(60, 30, 60, 30),
        lineEdge(60, 30, 60, 80), lineCurve(60, 80, 60, 80, 100, 100), lineCurve(100, 100, 140, 60, 140, 60),
        lineEdge(160, 40, 160, 40), lineEdge(30, 120, 30, 120), lineCurve(30, 120, 30, 120, 30, 120) };
    // A miter limit of 3 is the default; it counts only for the miter pens.
    struct Pen {
        const char* name;
        JoinStyle join;
        double miterLimit = 3;
    };
    // A limit of 1 cuts every miter, a limit of 12 lets even the sharpest corners here reach far.
    const std::vector<Pen> pens { { "round", JoinStyle::Round }, { "bevel", JoinStyle::Bevel },
        { "miter cut at once", JoinStyle::Miter, 1 }, { "miter", JoinStyle::Miter, 3 },
        { "long miter", JoinStyle::Miter, 12 } };
    const std::vector<std::pair<const char*, std::vector<swf::ShapeEdge>>> paths { { "sharp turns", corners },
        { "closed paths", closed }, { "stops", stops } };
    // 3 paths, 5 pens, 3 caps and 3 widths make 135 scenes.
    for (const auto& [pathName, edges] : paths) {
        for (const Pen& pen : pens) {
            for (const CapStyle cap : { CapStyle::Round, CapStyle::None, CapStyle::Square }) {
                // Hairlines are left out: the reference draws them with Qt's
                // cosmetic pen, which has no joins at all.
                for (const uint16_t width : { 40, 70, 200 }) {
                    SCOPED_TRACE(testing::Message()
                        << pathName << ", " << pen.name << " join, cap " << int(cap) << ", width " << width);
                    swf::LineStyle line = lineOf(width, { 30, 60, 200, 255 }, pen.join, cap);
                    line.miterLimit = pen.miterLimit;
                    swf::DisplayList root;
                    placeShape(root, 1, linesOnly({ line }, edges));
                    expectLikeQPainter(sceneAt(root));
                }
            }
        }
    }
}

// A matrix turning by the angle and stretching along the turned axes,
// about the middle of a 200 x 150 frame.
swf::Matrix turnedAbout(double degrees, double sx, double sy)
{
    // The angle is in degrees. The matrix stretches x by sx and y by sy first, then turns them.
    const double r = degrees * std::numbers::pi / 180, cos = std::cos(r), sin = std::sin(r);
    const double a = cos * sx, b = sin * sx, c = -sin * sy, d = cos * sy;
    // The translation, in twips, keeps pixel (100, 75) in place. At 90 degrees, a = 0, b = 1, c =
    // -1 and d = 0, giving (100 + 75) * 20 = 3500 and (75 - 100) * 20 = -500. Then (100, 75) maps
    // to (-75 + 175, 100 - 25) = (100, 75).
    return { a, b, c, d, (100 - a * 100 - c * 75) * 20, (75 - b * 100 - d * 75) * 20 };
}

TEST(ScanlineStrokeComparison, FixedWidthLinesFollowTurnsAndUnevenScales)
{
    // The outlines of lines of fixed width on screen are made under each
    // matrix's own linear part: a turning or stretching object must get
    // each frame's own, round pieces and miters included.
    swf::LineStyle fixed = lineOf(60, blue, swf::JoinStyle::Miter, swf::CapStyle::Square);
    // Both directions are fixed here, and only the vertical one in the second style, so the two
    // styles disagree whenever the matrix stretches unevenly.
    fixed.noHScale = fixed.noVScale = true;
    swf::LineStyle halfFixed = lineOf(100, green, swf::JoinStyle::Round, swf::CapStyle::Round);
    halfFixed.noVScale = true;
    swf::ShapeStyleGroup group;
    group.lines = { fixed, halfFixed };
    group.edges = joinsAndEnds();
    // Even indices take style 1 and odd ones style 2, so no two consecutive edges share a style.
    for (size_t i = 0; i < group.edges.size(); ++i)
        group.edges[i].line = uint16_t(1 + i % 2);
    const auto shape = shapeOf({ group });
    swf::Renderer renderer;
    renderer.setRasterizer(Rasterizer::Scanline);
    // The last frame repeats the first after all the others, so an outline left over from an
    // earlier matrix would show up there.
    const std::vector<std::pair<const char*, swf::Matrix>> frames {
        { "upright", turnedAbout(0, 1, 1) },
        { "turned a little", turnedAbout(7, 1, 1) },
        { "turned a quarter and more", turnedAbout(100, 1, 1) },
        { "turned back", turnedAbout(-33, 1, 1) },
        { "stretched across", turnedAbout(0, 3, 0.5) },
        { "stretched and turned", turnedAbout(45, 0.3, 2) },
        { "skewed", { 1, 0.6, -0.4, 1, 20 * 20, -10 * 20 } },
        { "upright again", turnedAbout(0, 1, 1) },
    };
    for (const auto& [name, matrix] : frames) {
        SCOPED_TRACE(name);
        swf::DisplayList root;
        placeShape(root, 1, shape, matrix);
        const swf::RenderScene scene = sceneAt(root);
        QImage image({ 200, 150 }, QImage::Format_ARGB32_Premultiplied);
        renderer.render(image, scene);
        expectCloseTo(image, renderWith(Rasterizer::QPainter, scene, { 200, 150 }));
    }
}

TEST(ScanlineStrokeGeometry, AHairlineIsOnePixelWideUnderAnyTurnOrStretch)
{
    // Qt's cosmetic pen thins diagonal hairlines, so the reference cannot
    // judge them: the ink a flat-capped hairline leaves must be its length
    // on screen times one pixel, however the object is turned or stretched.
    swf::DisplayList root;
    // Flat caps keep the ink to the edge's own length, with nothing added at the ends.
    const swf::LineStyle hairline = lineOf(0, black, swf::JoinStyle::Round, swf::CapStyle::None);
    // An 80-pixel edge through the frame's middle, which turnedAbout keeps fixed, so every turn
    // leaves the edge inside the frame.
    placeShape(root, 1, linesOnly({ hairline }, { lineEdge(60, 75, 140, 75) }));
    swf::Renderer renderer;
    renderer.setRasterizer(Rasterizer::Scanline);
    struct Case {
        double degrees, sx, sy;
    };
    for (const Case& c : std::vector<Case> { { 0, 1, 1 }, { 45, 1, 1 }, { 30, 1, 1 }, { 100, 1, 1 }, { 45, 0.5, 4 },
             { 20, 1.5, 0.1 }, { -60, 0.2, 3 } }) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, stretched " << c.sx << " by " << c.sy);
        // Only the matrix changes between renders of the same display list and renderer.
        root.at(1)->matrix = turnedAbout(c.degrees, c.sx, c.sy);
        QImage image({ 200, 150 }, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        renderer.render(image, sceneAt(root));
        double ink = 0;
        // Darkness is read from the red channel, so a black pixel counts 1 and white counts 0.
        // Partly covered pixels add their share.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += (255 - qRed(image.pixel(x, y))) / 255.0;
        // The edge runs 80 pixels along the stretched x axis.
        EXPECT_NEAR(ink, 80 * c.sx, 0.02 * 80 * c.sx);
    }
}

TEST(ScanlineStrokeComparison, WideLinesAroundTightCurvesMatchTheQPainterRenderer)
{
    // Curves bending tighter than the pen is wide: the offsets fold over
    // on the inside, and the outside must stay round.
    const std::vector<swf::ShapeEdge> tight { lineCurve(40, 100, 70, 10, 100, 100),
        lineCurve(100, 100, 180, 110, 110, 80), lineCurve(30, 30, 33, 20, 36, 30) };
    for (const swf::JoinStyle join : { swf::JoinStyle::Round, swf::JoinStyle::Bevel, swf::JoinStyle::Miter }) {
        for (const uint16_t width : { 300, 700 }) {
            SCOPED_TRACE(testing::Message() << "join " << int(join) << ", width " << width);
            swf::DisplayList root;
            placeShape(root, 1, linesOnly({ lineOf(width, { 30, 60, 200, 255 }, join) }, tight));
            expectLikeQPainter(sceneAt(root));
        }
    }
}

TEST(ScanlineStrokeGeometry, JoinsCapsAndOverlapsAtSamplePoints)
{
    using swf::CapStyle;
    using swf::JoinStyle;
    const swf::Rgba halfRed { 255, 127, 127, 255 }; // red at alpha 128 over white
    // Wraps lineOf with the miter limit and noClose, which the samples below need to set.
    auto styled = [](uint16_t width, swf::Rgba color, JoinStyle join, CapStyle cap, double miterLimit = 3,
                      bool noClose = false) {
        swf::LineStyle line = lineOf(width, color, join, cap);
        line.miterLimit = miterLimit;
        line.noClose = noClose;
        return line;
    };
    // A sharp corner at (50.5, 20) between edges meeting at about 19
    // degrees: its miter reaches about 3 widths past the corner.
    const std::vector<swf::ShapeEdge> sharp { lineEdge(40.5, 80, 50.5, 20), lineEdge(50.5, 20, 60.5, 80) };
    const std::vector<swf::ShapeEdge> square { lineEdge(20, 20, 80, 20), lineEdge(80, 20, 80, 80),
        lineEdge(80, 80, 20, 80), lineEdge(20, 80, 20, 20) };
    struct Case {
        const char* name;
        swf::LineStyle line;
        std::vector<swf::ShapeEdge> edges;
        std::vector<Sample> samples;
    };
    // At 80 twips a line is 4 pixels wide. Across, it covers rows 48 to 51 around y = 50. Along,
    // it covers columns 20 to 79, and square caps push the ends out to 18 and 82.
    const std::vector<Case> cases {
        { "a flat-capped horizontal line covers exactly its width",
            styled(80, black, JoinStyle::Round, CapStyle::None), { lineEdge(20, 50, 80, 50) },
            { { 50, 47, white }, { 50, 48, black }, { 50, 51, black }, { 50, 52, white },
                { 19, 50, white }, { 20, 50, black }, { 79, 50, black }, { 80, 50, white } } },
        { "square caps reach half the width past the ends", styled(80, black, JoinStyle::Round, CapStyle::Square),
            { lineEdge(20, 50, 80, 50) }, { { 18, 50, black }, { 81, 50, black }, { 83, 50, white } } },
        { "each end of a path has its own cap",
            [] {
                swf::LineStyle line = lineOf(80, black, JoinStyle::Round, CapStyle::Square);
                line.endCap = CapStyle::None;
                return line;
            }(),
            { lineEdge(20, 50, 50, 50), lineCurve(50, 50, 65, 50, 80, 50) },
            { { 18, 50, black }, { 79, 50, black }, { 81, 50, white } } },
        { "the other way round",
            [] {
                swf::LineStyle line = lineOf(80, black, JoinStyle::Round, CapStyle::None);
                line.endCap = CapStyle::Square;
                return line;
            }(),
            { lineEdge(20, 50, 80, 50) }, { { 18, 50, white }, { 20, 50, black }, { 81, 50, black } } },
        { "round caps are round", styled(200, black, JoinStyle::Round, CapStyle::Round), { lineEdge(30, 50, 70, 50) },
            { { 27, 50, black }, { 22, 46, white }, { 22, 54, white }, { 78, 46, white } } },
        { "a miter within its limit reaches its point", styled(80, black, JoinStyle::Miter, CapStyle::None, 8), sharp,
            { { 50, 12, black }, { 50, 6, white } } },
        { "a miter past its limit is cut off", styled(80, black, JoinStyle::Miter, CapStyle::None, 1.5), sharp,
            { { 50, 12, white }, { 50, 20, black } } },
        { "a bevel leaves the point off", styled(80, black, JoinStyle::Bevel, CapStyle::None), sharp,
            { { 50, 18, white }, { 50, 20, black } } },
        { "a closed path is joined at its start", styled(120, black, JoinStyle::Miter, CapStyle::None), square,
            { { 18, 18, black }, { 82, 18, black } } },
        { "a closed path left open keeps its caps at the start",
            styled(120, black, JoinStyle::Miter, CapStyle::None, 3, true), square,
            { { 18, 18, white }, { 82, 18, black } } },
        { "a line crossing itself is painted once where it crosses",
            styled(120, { 255, 0, 0, 128 }, JoinStyle::Round, CapStyle::None),
            { lineEdge(20, 20, 80, 80), lineEdge(80, 80, 80, 20), lineEdge(80, 20, 20, 80) },
            { { 50, 50, halfRed }, { 35, 35, halfRed }, { 80, 50, halfRed } } },
        { "a line going back over itself is painted once",
            styled(120, { 255, 0, 0, 128 }, JoinStyle::Round, CapStyle::Round),
            { lineEdge(20, 50, 80, 50), lineEdge(80, 50, 30, 50), lineEdge(50, 20, 50, 80) },
            { { 60, 50, halfRed }, { 50, 50, halfRed }, { 50, 30, halfRed } } },
    };
    // Every picture is drawn on its own in a fresh 100 by 100 image, and each sample may be off by
    // 3 levels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSamples(strokedAlone(linesOnly({ c.line }, c.edges)), c.samples, 3);
    }
}

TEST(ScanlineStrokeGeometry, LowQualityLeavesLinesHard)
{
    swf::DisplayList root;
    placeShape(root, 1, linesOnly({ lineOf(70, black) }, joinsAndEnds()));
    // Low quality must not smooth the edges, so every pixel of the black line over the background
    // is either fully on or fully off.
    const QImage image = renderWith(Rasterizer::Scanline, sceneAt(root, swf::Quality::Low), { 200, 150 });
    int partial = 0, full = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int level = qRed(image.pixel(x, y));
            // Only red levels strictly between 0 and 255 count as partial.
            partial += level > 0 && level < 255 ? 1 : 0;
            full += level == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(partial, 0);
    // The count of full pixels keeps an empty image from passing.
    EXPECT_GT(full, 500);
}

TEST(ScanlineStrokeEdges, LinesChainIntoPathsPerStyle)
{
    // Style 1 runs on across an edge of style 2 and a fill edge, then
    // jumps; style 2's single edge is a path of its own.
    swf::ShapeDefinition definition;
    swf::ShapeStyleGroup group;
    group.fills = { solid(red) };
    group.lines = { lineOf(20, black), lineOf(20, blue), lineOf(20, green) };
    // The third edge is the fill edge. It gives no line style and only continues style 1's first
    // edge.
    group.edges = { lineEdge(0, 0, 10, 0, 1), lineEdge(50, 50, 60, 50, 2), straight(10, 0, 10, 10, 0, 1),
        lineEdge(10, 0, 10, 10, 1), lineEdge(30, 30, 40, 30, 1), lineEdge(40, 30, 30, 30, 1) };
    definition.groups = { group };
    // buildShapeEdges splits the group into per-style stroke paths plus the fill's own edge list.
    const swf::raster::ShapeEdges edges = swf::raster::buildShapeEdges(definition);
    ASSERT_EQ(edges.groups.size(), 1u);
    const auto& lines = edges.groups[0].lines;
    ASSERT_EQ(lines.size(), 2u); // style 3 has no edges
    EXPECT_EQ(lines[0].style, 1);
    // Style 1 keeps its edges in order: the first, the one continuing it from (10, 0), then the
    // jump to (30, 30) and back.
    EXPECT_EQ(lines[0].edges.size(), 4u);
    // pathStarts index into the style's own edge list: the path breaks at the jump, which is the
    // style's third edge.
    EXPECT_EQ(lines[0].pathStarts, (std::vector<uint32_t> { 0, 2 }));
    EXPECT_EQ(lines[1].style, 2);
    EXPECT_EQ(lines[1].pathStarts, (std::vector<uint32_t> { 0 }));
    // Edges that only carry a line are left out of the group's fill edges.
    EXPECT_EQ(edges.groups[0].edges.size(), 1u); // the fill's own edge only
}

// Lines no tool writes: they must not crash or draw outside the frame (a
// hang would meet the test's time limit).
TEST(ScanlineStrokeBadInput, HostileLinesStayInsideTheFrame)
{
    // Raw twip values one below 2^30, set straight into the fields rather than through lineEdge.
    constexpr int32_t far = (1 << 30) - 1;
    swf::ShapeEdge farCurve = lineCurve(10, 10, 0, 0, 50, 40);
    farCurve.controlX = far;
    farCurve.controlY = -far;
    swf::ShapeEdge farLine = lineEdge(0, 0, 0, 0);
    farLine.fromX = -far;
    farLine.toX = far;
    farLine.toY = far;
    std::vector<swf::ShapeEdge> million;
    million.reserve(1'000'000);
    // The fixed seed gives the same million edges on every run.
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> step(-40, 40);
    int32_t x = 600, y = 600;
    // A random walk in steps of up to 40 twips, held between -200 and 1500. Every edge starts
    // where the one before it ended, so the million edges chain into one long path.
    for (int i = 0; i < 1'000'000; ++i) {
        swf::ShapeEdge e = lineEdge(0, 0, 0, 0);
        e.fromX = x;
        e.fromY = y;
        x = std::clamp(x + step(random), -200, 1500);
        y = std::clamp(y + step(random), -200, 1500);
        e.toX = x;
        e.toY = y;
        e.curved = i % 16 == 0; // curves cost the stroker most; a few suffice
        e.controlX = x + step(random);
        e.controlY = y + step(random);
        million.push_back(e);
    }
    struct Case {
        const char* name;
        swf::LineStyle line;
        std::vector<swf::ShapeEdge> edges;
        swf::Matrix matrix;
    };
    // UINT16_MAX twips is a pen over 3000 pixels wide, with miters and square caps reaching
    // further still.
    const swf::LineStyle widest = lineOf(UINT16_MAX, red, swf::JoinStyle::Miter, swf::CapStyle::Square);
    swf::LineStyle noScale = lineOf(UINT16_MAX, red);
    noScale.noHScale = noScale.noVScale = true;
    // The corner at 40 pixels is 800 twips. Times 1e4 that is 8e6, so the translation brings it to
    // 600 twips, 30 pixels, inside the frame. Zero and flattening matrices test degenerate
    // transforms, and the skew nearly collapses y.
    const std::vector<Case> cases {
        // The sharp corner at (40, 15) enlarged onto the frame.
        { "the widest line, enlarged", widest, joinsAndEnds(), { 1e4, 0, 0, 1e4, -8e6 + 600, -3e6 + 300 } },
        { "the widest line at scale 0", widest, joinsAndEnds(), { 0, 0, 0, 0, 100, 100 } },
        { "the widest line under a skew past sense", widest, joinsAndEnds(), { 1e5, 3e5, -2e5, 1e-9, 3e7, -8e6 } },
        { "a fixed-width line under a flattening matrix", noScale, joinsAndEnds(), { 1e5, 0, 0, 0, 0, 0 } },
        { "a control point far away", widest, { farCurve }, { 10, 0, 0, 10, 0, 0 } },
        { "coordinates at the ends of their fields", lineOf(400, red), { farLine }, { 1000, 0, 0, 1000, 0, 0 } },
        { "a hairline of a million edges", lineOf(0, red), million, {} },
        { "a hairline enlarged", lineOf(0, red), joinsAndEnds(), { 1e4, 0, 0, 1e4, -8e6 + 600, -3e6 + 300 } },
        { "a hairline at scale 0", lineOf(0, red, swf::JoinStyle::Round, swf::CapStyle::Square), joinsAndEnds(),
            { 0, 0, 0, 0, 100, 100 } },
        { "a hairline under a skew past sense", lineOf(0, red), joinsAndEnds(), { 1e5, 3e5, -2e5, 1e-9, 3e7, -8e6 } },
        { "a hairline with a control point far away", lineOf(0, red), { farCurve }, { 10, 0, 0, 10, 0, 0 } },
        { "a hairline at the ends of its fields", lineOf(0, red), { farLine }, { 1000, 0, 0, 1000, 0, 0 } },
        { "a wide line of a million edges", lineOf(300, red, swf::JoinStyle::Miter), million, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swf::DisplayList root;
        placeShape(root, 1, linesOnly({ c.line }, c.edges), c.matrix);
        // Each case is placed alone, and the only check is that the drawing stays inside the
        // frame.
        expectDrawnInsideTheFrame(root);
    }
}
