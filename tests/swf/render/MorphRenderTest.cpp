// Morph shapes drawn at the ratio of their placement: built with the SWF
// builder, read by the format reader, drawn at one pixel per 20 twips.
#include "RenderTestScenes.h"

#include "swf/format/MovieReader.h"
#include "swf/movie/MovieInstance.h"
#include "swf/render/ShapeCache.h"
#include "tools/swfbuilder/SwfBuilder.h"

using namespace rendertest;
using swfbuilder::Fill;
using swfbuilder::Line;
using swfbuilder::MorphShapeBuilder;

namespace {

std::shared_ptr<const swf::MorphShapeDefinition> readMorph(const MorphShapeBuilder& morph)
{
    swfbuilder::MovieBuilder builder;
    builder.defineMorphShape(1, morph);
    auto movie = swf::readMovie(builder.build());
    EXPECT_TRUE(movie.ok());
    if (!movie.ok())
        return nullptr;
    EXPECT_TRUE(movie->tagErrors.empty()) << movie->tagErrors.front();
    auto found = movie->dictionary.find(1);
    if (found == movie->dictionary.end())
        return nullptr;
    return std::get<std::shared_ptr<const swf::MorphShapeDefinition>>(found->second);
}

swf::MorphShapeObject& placeMorph(swf::DisplayList& list, uint16_t depth,
    std::shared_ptr<const swf::MorphShapeDefinition> morph, std::optional<uint16_t> ratio)
{
    auto& placed = placeObject<swf::MorphShapeObject>(list, depth, std::move(morph));
    placed.ratio = ratio;
    return placed;
}

// A 20-pixel red square at the top left turning into a blue one at (60, 60).
std::shared_ptr<const swf::MorphShapeDefinition> movingSquare()
{
    MorphShapeBuilder morph;
    morph.start().select(0, morph.addFill(Fill::solid(red), Fill::solid(blue)), 0).rectangle(0, 0, 20, 20);
    morph.end().rectangle(60, 60, 20, 20);
    return readMorph(morph);
}

} // namespace

TEST(MorphRender, ShapeMovesAndChangesColourWithTheRatio)
{
    const auto morph = movingSquare();
    ASSERT_TRUE(morph);
    const swf::Rgba halfway { 127, 0, 128, 255 };
    struct Case {
        std::optional<uint16_t> ratio;
        std::vector<Sample> samples;
    } cases[] = {
        // No ratio in the placement shows the start form.
        { std::nullopt, { { 10, 10, red }, { 40, 40, white }, { 70, 70, white } } },
        { 0, { { 1, 1, red }, { 18, 18, red }, { 22, 10, white }, { 70, 70, white } } },
        { 32768, { { 40, 40, halfway }, { 31, 31, halfway }, { 48, 48, halfway }, { 28, 40, white }, { 52, 40, white },
                     { 10, 10, white }, { 70, 70, white } } },
        { 65535, { { 70, 70, blue }, { 61, 78, blue }, { 58, 70, white }, { 40, 40, white }, { 10, 10, white } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio.value_or(-1));
        swf::DisplayList root;
        placeMorph(root, 1, morph, c.ratio);
        expectSamples(render(root), c.samples);
    }
}

TEST(MorphRender, GradientStopsAndMatrixMorph)
{
    // The gradient square scaled to 100 pixels wide, centred at x = 50; the
    // narrow one is 40 pixels wide.
    const double wide = 100 * 20 / 32768.0;
    const double narrow = 40 * 20 / 32768.0;
    const swf::Matrix across { wide, 0, 0, wide, 50 * 20, 0 };
    const swf::Matrix leftQuarter { narrow, 0, 0, narrow, 20 * 20, 0 };
    const swf::Matrix rightQuarter { narrow, 0, 0, narrow, 80 * 20, 0 };
    const swf::Rgba purple { 127, 0, 128, 255 };

    struct Case {
        const char* name;
        Fill start, end;
        uint16_t ratio;
        std::vector<Sample> samples;
    } cases[] = {
        { "colours at the start", Fill::linear({ { 0, red }, { 255, blue } }, across),
            Fill::linear({ { 0, blue }, { 255, red } }, across), 0, { { 1, 10, red }, { 98, 10, blue } } },
        { "colours at the end", Fill::linear({ { 0, red }, { 255, blue } }, across),
            Fill::linear({ { 0, blue }, { 255, red } }, across), 65535, { { 1, 10, blue }, { 98, 10, red } } },
        { "colours halfway", Fill::linear({ { 0, red }, { 255, blue } }, across),
            Fill::linear({ { 0, blue }, { 255, red } }, across), 32768,
            { { 1, 10, purple }, { 50, 10, purple }, { 98, 10, purple } } },
        // Stop ratios 0 -> 255 for the blue stop, the red stop fixed at 0:
        // halfway, blue is reached at the gradient's middle.
        { "stop ratios halfway", Fill::linear({ { 0, red }, { 0, blue } }, across),
            Fill::linear({ { 0, red }, { 255, blue } }, across), 32768,
            { { 1, 10, { 250, 0, 5, 255 } }, { 60, 10, blue }, { 98, 10, blue } } },
        // The gradient slides from the left quarter to the right one: red
        // left of it and blue right of it by padding.
        { "matrix halfway", Fill::linear({ { 0, red }, { 255, blue } }, leftQuarter),
            Fill::linear({ { 0, red }, { 255, blue } }, rightQuarter), 32768,
            { { 20, 10, red }, { 50, 10, purple }, { 80, 10, blue } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorphShapeBuilder builder;
        builder.start().select(0, builder.addFill(c.start, c.end), 0).rectangle(0, 0, 100, 20);
        builder.end().rectangle(0, 0, 100, 20);
        const auto morph = readMorph(builder);
        ASSERT_TRUE(morph);
        swf::DisplayList root;
        placeMorph(root, 1, morph, c.ratio);
        expectSamples(render(root), c.samples, 8);
    }
}

TEST(MorphRender, LineWidthFollowsTheRatio)
{
    // A horizontal line at y = 50, 2 pixels wide at the start and 20 at the end.
    MorphShapeBuilder builder;
    builder.start().select(0, 0, builder.addLine(Line(2, black), Line(20, black))).moveTo(10, 50).lineTo(90, 50);
    builder.end().moveTo(10, 50).lineTo(90, 50);
    const auto morph = readMorph(builder);
    ASSERT_TRUE(morph);
    struct Case {
        uint16_t ratio;
        int lastBlackBelow, firstWhiteBelow; // pixel rows under the line's centre
    } cases[] = { { 0, 0, 3 }, { 32768, 4, 7 }, { 65535, 8, 12 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        swf::DisplayList root;
        placeMorph(root, 1, morph, c.ratio);
        const QImage image = render(root);
        EXPECT_TRUE(pixelIs(image, 50, 50 + c.lastBlackBelow, black));
        EXPECT_TRUE(pixelIs(image, 50, 49 - c.lastBlackBelow, black));
        EXPECT_TRUE(pixelIs(image, 50, 50 + c.firstWhiteBelow, white));
        EXPECT_TRUE(pixelIs(image, 50, 49 - c.firstWhiteBelow, white));
    }
}

TEST(MorphRender, MorphMaskLetsThroughItsFillAtItsRatio)
{
    MorphShapeBuilder builder;
    // Drawn in black if a mask were ever drawn, with a line that must not mask.
    const uint16_t fill = builder.addFill(Fill::solid(black), Fill::solid(black));
    const uint16_t line = builder.addLine(Line(10, black), Line(10, black));
    builder.start().select(0, fill, line).rectangle(0, 0, 40, 40);
    builder.end().rectangle(60, 60, 40, 40);
    const auto morph = readMorph(builder);
    ASSERT_TRUE(morph);
    struct Case {
        uint16_t ratio;
        std::vector<Sample> samples;
    } cases[] = {
        { 0, { { 20, 20, red }, { 44, 20, white }, { 80, 80, white } } },
        { 32768, { { 50, 50, red }, { 32, 32, red }, { 20, 20, white }, { 80, 80, white } } },
        { 65535, { { 80, 80, red }, { 20, 20, white }, { 56, 80, white } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        swf::DisplayList root;
        placeMorph(root, 1, morph, c.ratio).clipDepth = 2;
        placeShape(root, 2, filledRectangle(0, 0, 100, 100, solid(red)));
        expectSamples(render(root), c.samples);
    }
}

TEST(MorphRender, ARatioShownAgainReusesItsPreparedShape)
{
    const auto morph = movingSquare();
    ASSERT_TRUE(morph);
    swf::ShapeCache cache;
    auto renderAt = [&](std::vector<uint16_t> ratios, bool asMask = false) {
        swf::DisplayList root;
        uint16_t depth = 1;
        for (uint16_t ratio : ratios) {
            auto& object = placeMorph(root, depth, morph, ratio);
            if (asMask)
                object.clipDepth = static_cast<uint16_t>(depth + 1);
            depth += 2;
        }
        swf::RenderScene scene = sceneOf(root);
        scene.shapes = &cache;
        return render(scene);
    };
    swf::MorphCache& morphs = cache.morphs();

    renderAt({ 1000 });
    EXPECT_EQ(morphs.builds(), 1u);
    // The same ratio again, twice in one frame, and as a mask.
    renderAt({ 1000, 1000 });
    renderAt({ 1000 }, true);
    EXPECT_EQ(morphs.builds(), 1u);
    EXPECT_EQ(morphs.size(), 1u);
    EXPECT_EQ(&morphs.get(morph, 1000), &morphs.get(morph, 1000));

    renderAt({ 2000 });
    renderAt({ 1000 });
    EXPECT_EQ(morphs.builds(), 2u);
    EXPECT_EQ(morphs.size(), 2u);

    cache.clear();
    EXPECT_EQ(morphs.size(), 0u);
    renderAt({ 1000 });
    EXPECT_EQ(morphs.builds(), 3u);
}

TEST(MorphRender, CacheDropsTheLeastRecentlyShownRatiosPastItsLimits)
{
    const auto morph = movingSquare(); // four edges
    ASSERT_TRUE(morph);

    swf::MorphCache byEntries(nullptr, { .entries = 3, .edges = 1000 });
    for (uint16_t ratio = 0; ratio < 10; ++ratio)
        byEntries.get(morph, ratio);
    EXPECT_EQ(byEntries.size(), 3u);
    EXPECT_EQ(byEntries.builds(), 10u);
    byEntries.get(morph, 7); // still held; now the most recent
    EXPECT_EQ(byEntries.builds(), 10u);
    byEntries.get(morph, 0); // long gone: built again, and 8 makes room
    EXPECT_EQ(byEntries.builds(), 11u);
    byEntries.get(morph, 7);
    byEntries.get(morph, 9);
    EXPECT_EQ(byEntries.builds(), 11u);
    byEntries.get(morph, 8);
    EXPECT_EQ(byEntries.builds(), 12u);

    // Each entry weighs its edges and one more: two of these fit in 12.
    swf::MorphCache byEdges(nullptr, { .entries = 100, .edges = 12 });
    for (uint16_t ratio = 0; ratio < 5; ++ratio)
        byEdges.get(morph, ratio);
    EXPECT_EQ(byEdges.size(), 2u);
    EXPECT_LE(byEdges.edges(), 12u);

    // A morph heavier than the whole budget is still kept while it is shown.
    swf::MorphCache tiny(nullptr, { .entries = 100, .edges = 2 });
    swf::PreparedShape& shown = tiny.get(morph, 5);
    EXPECT_EQ(tiny.size(), 1u);
    EXPECT_EQ(&tiny.get(morph, 5), &shown);
    EXPECT_EQ(tiny.builds(), 1u);
}

TEST(MorphRender, ATweenInAMovieShowsEachFrameAtItsPlacementRatio)
{
    MorphShapeBuilder morph;
    morph.start().select(0, morph.addFill(Fill::solid(red), Fill::solid(blue)), 0).rectangle(0, 0, 20, 20);
    morph.end().rectangle(60, 60, 20, 20);
    swfbuilder::MovieBuilder builder;
    builder.frameSize(100, 100).defineMorphShape(1, morph);
    auto at = [](uint16_t ratio) {
        swfbuilder::Placement placement;
        placement.ratio = ratio;
        return placement;
    };
    // The first placement has no ratio: the start form.
    builder.place(1, 1).showFrame();
    builder.move(1, at(32768)).showFrame();
    builder.move(1, at(65535)).showFrame();
    builder.move(1, at(0)).showFrame();
    auto read = swf::readMovie(builder.build());
    ASSERT_TRUE(read.ok());
    swf::MovieInstance instance(std::make_shared<const swf::Movie>(std::move(*read)));
    instance.start();

    swf::ShapeCache cache;
    const swf::Rgba halfway { 127, 0, 128, 255 };
    const struct {
        int x, y;
        swf::Rgba color;
    } shown[] = { { 10, 10, red }, { 40, 40, halfway }, { 70, 70, blue }, { 10, 10, red } };
    for (uint32_t frame = 0; frame < std::size(shown); ++frame) {
        SCOPED_TRACE(frame);
        instance.gotoFrame(instance.root(), frame);
        swf::RenderScene scene = sceneOf(instance.root().displayList());
        scene.shapes = &cache;
        const QImage image = render(scene);
        EXPECT_TRUE(pixelIs(image, shown[frame].x, shown[frame].y, shown[frame].color));
        // Where the other forms stand is empty.
        for (const auto& other : shown) {
            if (other.x != shown[frame].x) {
                EXPECT_TRUE(pixelIs(image, other.x, other.y, white));
            }
        }
    }
    // The last frame shows ratio 0 again, prepared for the first.
    EXPECT_EQ(cache.morphs().builds(), 3u);
}
