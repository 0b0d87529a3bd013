// A movie's shapes keep where their records lie and read them when drawn or
// hit: they must draw and hit as shapes parsed whole when the tag was read.
#include "RenderTestScenes.h"

#include "swf/format/MovieReader.h"
#include "swf/format/ShapeRecords.h"
#include "swf/format/ShapeTags.h"
#include "swf/render/HitTesting.h"
#include "swf/render/ShapeCache.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <algorithm>

using namespace rendertest;
using swfbuilder::Fill;
using swfbuilder::Line;
using swfbuilder::ShapeBuilder;

namespace {

// The movie's own definition of shape 1, as the reader keeps it, from
// bytes handed over to the reader or lent to it and gone before the shape
// is used.
std::shared_ptr<const swf::ShapeDefinition> readFromMovie(const ShapeBuilder& shape, bool compressed, bool handedOver)
{
    swfbuilder::MovieBuilder builder;
    builder.compressed(compressed).defineShape(1, shape);
    std::vector<uint8_t> bytes = builder.build();
    auto movie = handedOver ? swf::readMovie(std::move(bytes)) : swf::readMovie(std::span<const uint8_t>(bytes));
    std::fill(bytes.begin(), bytes.end(), uint8_t(0xff));
    bytes.clear();
    bytes.shrink_to_fit();
    EXPECT_TRUE(movie.ok()) << (movie.ok() ? "" : movie.error().message);
    return movie.ok() ? swf::characterOf<swf::ShapeDefinition>(*movie, 1) : nullptr;
}

// The same tag parsed whole, records and all.
std::shared_ptr<const swf::ShapeDefinition> parsedWhole(const ShapeBuilder& shape)
{
    auto parsed = swf::readShapeDefinition(shape.tagBody(1), shape.version());
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().message);
    return parsed.ok() ? std::make_shared<const swf::ShapeDefinition>(std::move(*parsed)) : nullptr;
}

// Which points of a grid over the shape's bounds and its edges (in its own
// twips) the object hits, as one string of 1s and 0s.
std::string hitsOver(const swf::ShapeObject& object, swf::ShapeCache& shapes, const swf::Rect& edges)
{
    const swf::Rect& header = object.definition().bounds;
    const swf::Rect b { std::min(header.xMin, edges.xMin), std::max(header.xMax, edges.xMax),
        std::min(header.yMin, edges.yMin), std::max(header.yMax, edges.yMax) };
    std::string hits;
    for (int j = 0; j <= 24; ++j) {
        for (int i = 0; i <= 24; ++i) {
            const swf::Point local { b.xMin + (b.xMax - b.xMin) * i / 24.0, b.yMin + (b.yMax - b.yMin) * j / 24.0 };
            hits += swf::objectContains(object, local, shapes) ? '1' : '0';
        }
    }
    return hits;
}

bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

struct ShapeCase {
    const char* name;
    ShapeBuilder shape;
    swf::Matrix matrix;
    bool compressed;
};

std::vector<ShapeCase> shapeCases()
{
    std::vector<ShapeCase> cases;

    ShapeBuilder outlined;
    outlined.fill(Fill::solid(red), Line(3, black)).rectangle(10, 10, 50, 40);
    cases.push_back({ "outlined rectangle", outlined, {}, false });

    // Two style groups: the second's indices name its own styles.
    ShapeBuilder grouped;
    grouped.fill(Fill::solid(blue)).rectangle(5, 5, 40, 40);
    grouped.newStyles().fill(Fill::solid(green), Line(2, red)).rectangle(30, 30, 50, 50);
    cases.push_back({ "style groups", grouped, {}, true });

    const double s = 80 * 20 / 32768.0;
    ShapeBuilder curved;
    curved.fill(Fill::linear({ { 0, green }, { 255, blue } }, { s, 0, 0, s, 50 * 20, 50 * 20 }))
        .moveTo(10, 50)
        .curveTo(50, 5, 90, 50)
        .curveTo(50, 95, 10, 50);
    cases.push_back({ "curves with a gradient", curved, translation(3, 2), true });

    // Only the line reaches into the frame: culling must count its reach.
    Line mitered(16, blue);
    mitered.join = 2;
    ShapeBuilder wide;
    wide.stroke(mitered).moveTo(-5, 10).lineTo(-5, 90);
    cases.push_back({ "wide line from outside", wide, {}, false });

    // Drawn at a tenth of its size, with a line that keeps 12 pixels on
    // screen from a path 3 pixels left of the frame.
    Line fixed(12, black);
    fixed.noHScale = fixed.noVScale = true;
    ShapeBuilder fixedWidth;
    fixedWidth.stroke(fixed).moveTo(-30, 100).lineTo(-30, 800);
    cases.push_back({ "line of fixed width from outside", fixedWidth, { 0.1, 0, 0, 0.1, 0, 0 }, true });

    // Left of the frame by the bounds the header gives (the path and half
    // the line's width), the miter of the spike still reaches about 8
    // pixels into it.
    Line spiked(16, red);
    spiked.join = 2;
    ShapeBuilder spike;
    spike.stroke(spiked).moveTo(-52, 31).lineTo(-12, 50).lineTo(-52, 69);
    cases.push_back({ "miter from outside the header's bounds", spike, {}, false });

    // Bounds that tools wrote wrong, wholly off the frame: what counts is
    // where the edges lie.
    ShapeBuilder misplaced = ShapeBuilder::filledRectangle(20, 20, 40, 40, blue);
    misplaced.bounds({ -4000, -3000, -4000, -3000 });
    cases.push_back({ "header bounds that miss the edges", misplaced, {}, true });
    return cases;
}

std::vector<std::pair<ShapeCase, bool>> casesWithEachHandOver(const std::vector<ShapeCase>& cases)
{
    std::vector<std::pair<ShapeCase, bool>> both;
    for (const ShapeCase& c : cases) {
        both.emplace_back(c, false);
        both.emplace_back(c, true);
    }
    return both;
}

TEST(ShapeRecordsOnUse, AMovieShapeDrawsAndHitsAsOneParsedWhole)
{
    for (const auto& [c, handedOver] : casesWithEachHandOver(shapeCases())) {
        SCOPED_TRACE(c.name + std::string(handedOver ? ", bytes handed over" : ", bytes lent"));
        const auto kept = readFromMovie(c.shape, c.compressed, handedOver);
        const auto whole = parsedWhole(c.shape);
        ASSERT_TRUE(kept && whole);
        // The movie's definition holds no records of its own.
        EXPECT_TRUE(kept->groups.empty());
        EXPECT_TRUE(kept->records.movie);

        swf::DisplayList keptList, wholeList;
        const auto& keptObject = placeShape(keptList, 1, kept, c.matrix);
        const auto& wholeObject = placeShape(wholeList, 1, whole, c.matrix);
        const QImage keptImage = render(keptList);
        EXPECT_FALSE(allWhite(keptImage));
        EXPECT_EQ(keptImage, render(wholeList));

        // Read again for the hit test, after drawing dropped its records.
        swf::ShapeCache keptShapes, wholeShapes;
        const std::string hits = hitsOver(keptObject, keptShapes, c.shape.edgeBounds());
        EXPECT_NE(hits.find('1'), std::string::npos);
        EXPECT_EQ(hits, hitsOver(wholeObject, wholeShapes, c.shape.edgeBounds()));
    }
}

// Bytes the reader accepted cannot fail to read again; were a shape's
// records damaged all the same, it would be an empty shape, not a fault.
TEST(ShapeRecordsOnUse, RecordsThatNoLongerReadDrawAndHitNothing)
{
    ShapeBuilder shape;
    shape.fill(Fill::solid(red), Line(2, black)).rectangle(10, 10, 60, 60);
    const auto good = readFromMovie(shape, false, true);
    ASSERT_TRUE(good && good->records.movie);
    const swf::ShapeRecordBytes& records = good->records;
    const auto recordBytes = std::span(*records.movie).subspan(records.offset, records.size);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t offset, size;
    } cases[] = {
        { "cut short", { recordBytes.begin(), recordBytes.begin() + records.size / 2 }, 0, records.size / 2 },
        { "past the bytes", { recordBytes.begin(), recordBytes.end() }, records.size, records.size },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto damaged = std::make_shared<swf::ShapeDefinition>(*good);
        damaged->records = { std::make_shared<const std::vector<uint8_t>>(c.bytes), c.offset, c.size };
        EXPECT_TRUE(swf::ShapeRecords(*damaged).groups().empty());

        swf::DisplayList list;
        const auto& object = placeShape(list, 1, damaged);
        EXPECT_TRUE(allWhite(render(list)));
        swf::ShapeCache shapes;
        EXPECT_EQ(hitsOver(object, shapes, good->bounds).find('1'), std::string::npos);
    }
}

// A shape that its header's bounds, with the reach of its lines, put wholly
// off the frame is left out unread: neither renderer makes a form of it.
TEST(ShapeRecordsOnUse, AShapeOffTheFrameByItsHeaderCostsNoFormToDraw)
{
    ShapeBuilder shape;
    shape.fill(Fill::solid(red), Line(4, black)).rectangle(10, 10, 60, 60);
    const auto kept = readFromMovie(shape, false, true);
    ASSERT_TRUE(kept);
    struct Case {
        const char* name;
        swf::Matrix matrix;
        bool shown;
    } cases[] = {
        { "inside", {}, true },
        { "left of the frame", translation(-80, 0), false },
        { "below the frame", translation(0, 110), false },
        // The line's outer half reaches 2 pixels past the fill's edge.
        { "only its line inside", translation(-71, 0), true },
        { "scaled to nothing far away", { 0, 0, 0, 0, -500 * 20.0, 0 }, false },
    };
    using Rasterizer = swf::Renderer::Rasterizer;
    for (const Case& c : cases) {
        for (const Rasterizer rasterizer : { Rasterizer::Scanline, Rasterizer::QPainter }) {
            SCOPED_TRACE(c.name + std::string(rasterizer == Rasterizer::Scanline ? ", scanline" : ", QPainter"));
            swf::DisplayList list;
            placeShape(list, 1, kept, c.matrix);
            swf::ShapeCache shapes;
            swf::RenderScene scene = sceneOf(list);
            scene.shapes = &shapes;
            swf::Renderer renderer;
            renderer.setRasterizer(rasterizer);
            QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
            renderer.render(image, scene);
            EXPECT_EQ(!allWhite(image), c.shown);
            const size_t forms = rasterizer == Rasterizer::Scanline ? renderer.scanline().size() : shapes.size();
            EXPECT_EQ(forms, c.shown ? 1u : 0u);
        }
    }
}

TEST(ShapeRecordsOnUse, TheScanlineRendererPreparesNoQPainterPathsToDraw)
{
    ShapeBuilder shape;
    shape.fill(Fill::solid(red), Line(2, black)).rectangle(10, 10, 60, 60);
    const auto kept = readFromMovie(shape, true, true);
    ASSERT_TRUE(kept);
    swf::DisplayList list;
    const auto& object = placeShape(list, 1, kept);

    swf::ShapeCache shapes;
    swf::RenderScene scene = sceneOf(list);
    scene.shapes = &shapes;
    swf::Renderer renderer;
    renderer.setRasterizer(swf::Renderer::Rasterizer::Scanline);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    renderer.render(image, scene);
    EXPECT_TRUE(pixelIs(image, 40, 40, red));
    EXPECT_EQ(shapes.size(), 0u);

    // A hit test needs them, once.
    EXPECT_TRUE(swf::objectContains(object, { 800, 800 }, shapes));
    EXPECT_EQ(shapes.size(), 1u);
}

} // namespace
