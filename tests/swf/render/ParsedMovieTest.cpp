// Movies written by the SWF builder and read back by the format reader,
// drawn from their first frame: the reader's shapes must render where the
// builder put them.
#include "RenderTestScenes.h"

#include "swf/format/MovieReader.h"
#include "swf/render/ShapeCache.h"
#include "swf/render/StageFit.h"
#include "tools/swfbuilder/SwfBuilder.h"

using namespace rendertest;

namespace {

// Fills a display list from the PlaceObjects of a timeline's first frame,
// sprites included; the timeline helper's code does this for real.
void placeFirstFrame(const swf::Movie& movie, const swf::Timeline& timeline, swf::DisplayList& list)
{
    if (timeline.frames.empty())
        return;
    for (const swf::ControlTag& tag : timeline.frames.front().tags) {
        const auto* place = std::get_if<swf::PlaceObject>(&tag);
        if (!place || !place->characterId())
            continue;
        const auto found = movie.dictionary.find(*place->characterId());
        ASSERT_NE(found, movie.dictionary.end());
        std::unique_ptr<swf::DisplayObject> object;
        if (const auto* shape = std::get_if<std::shared_ptr<const swf::ShapeDefinition>>(&found->second)) {
            object = std::make_unique<swf::ShapeObject>(*shape);
        } else {
            const auto& sprite = std::get<std::shared_ptr<const swf::SpriteDefinition>>(found->second);
            auto spriteObject = std::make_unique<swf::SpriteObject>(sprite);
            placeFirstFrame(movie, sprite->timeline, spriteObject->displayList());
            object = std::move(spriteObject);
        }
        object->depth = place->depth;
        object->matrix = place->matrix().value_or(swf::Matrix {});
        object->colorTransform = place->colorTransform().value_or(swf::ColorTransform {});
        object->clipDepth = place->extras().clipDepth.value_or(0);
        list.objects()[place->depth] = std::move(object);
    }
}

swfbuilder::Placement withMatrix(const swf::Matrix& matrix)
{
    swfbuilder::Placement placement;
    placement.matrix = matrix;
    return placement;
}

swfbuilder::Placement asMask(uint16_t clipDepth)
{
    swfbuilder::Placement placement;
    placement.clipDepth = clipDepth;
    return placement;
}

struct LoadedMovie {
    swf::Movie movie;
    swf::DisplayList root;
};

std::unique_ptr<LoadedMovie> load(const swfbuilder::MovieBuilder& builder)
{
    const std::vector<uint8_t> bytes = builder.build();
    auto read = swf::readMovie(bytes);
    EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().message);
    if (!read.ok())
        return nullptr;
    auto loaded = std::make_unique<LoadedMovie>();
    loaded->movie = std::move(*read);
    placeFirstFrame(loaded->movie, loaded->movie.timeline, loaded->root);
    return loaded;
}

QImage renderMovie(const LoadedMovie& loaded, QSize size, swf::ScaleMode mode = swf::ScaleMode::ShowAll)
{
    swf::ShapeCache shapes;
    shapes.prepareAll(loaded.movie);
    swf::RenderScene scene;
    scene.root = &loaded.root;
    scene.stage = swf::stageMatrix(loaded.movie.header.frameSize, size, mode);
    scene.background = loaded.movie.backgroundColor.value_or(white);
    scene.shapes = &shapes;
    return render(scene, size);
}

} // namespace

TEST(ParsedMovie, ShapesSpritesAndMasksLandWhereTheBuilderPutThem)
{
    using swfbuilder::Fill;
    using swfbuilder::Line;
    using swfbuilder::ShapeBuilder;
    swfbuilder::MovieBuilder builder;
    builder.frameSize(200, 100).backgroundColor({ 0, 0, 80, 255 });

    // A red square outlined in 4-pixel black, placed at (10, 10).
    ShapeBuilder outlined;
    outlined.fill(Fill::solid(red), Line(4, black)).rectangle(0, 0, 40, 40);
    builder.defineShape(1, outlined);
    // A horizontal gradient, green to blue, across 60 pixels.
    const double s = 60 * 20 / 32768.0;
    ShapeBuilder graded;
    graded.fill(Fill::linear({ { 0, green }, { 255, blue } }, { s, 0, 0, s, 30 * 20, 0 })).rectangle(0, 0, 60, 30);
    builder.defineShape(2, graded);
    // A sprite holding the red square, scaled by 2 inside it.
    swfbuilder::SpriteBuilder sprite;
    sprite.place(1, 1, withMatrix({ 0.5, 0, 0, 0.5, 0, 0 })).showFrame();
    builder.defineSprite(3, sprite);
    // A mask over the right half of the frame.
    builder.defineShape(4, ShapeBuilder::filledRectangle(100, 0, 100, 100, white));

    builder.place(1, 1, swfbuilder::Placement::at(10, 10));
    builder.place(2, 2, swfbuilder::Placement::at(10, 60));
    builder.place(4, 3, asMask(5));
    builder.place(3, 4, withMatrix({ 2, 0, 0, 2, 90 * 20, 10 * 20 }));
    builder.place(2, 5, swfbuilder::Placement::at(130, 60));
    builder.showFrame();

    const auto loaded = load(builder);
    ASSERT_TRUE(loaded);
    // Drawn at half size, so every pixel below is a frame position / 2.
    const QImage image = renderMovie(*loaded, { 100, 50 });

    EXPECT_TRUE(pixelIs(image, 15, 15, red));
    EXPECT_TRUE(pixelIs(image, 5, 15, black)); // the outline at x = 10
    EXPECT_TRUE(pixelIs(image, 3, 15, { 0, 0, 80, 255 }));
    EXPECT_TRUE(pixelIs(image, 6, 37, { 0, 255, 0, 255 }, 20)); // the gradient's green end
    EXPECT_TRUE(pixelIs(image, 34, 37, { 0, 0, 255, 255 }, 20)); // and its blue end
    // The sprite's square at 2 x 0.5 = 1: frame x 90..130, cut at 100 by the mask.
    EXPECT_TRUE(pixelIs(image, 47, 15, { 0, 0, 80, 255 }));
    EXPECT_TRUE(pixelIs(image, 57, 15, red));
    EXPECT_TRUE(pixelIs(image, 80, 37, { 0, 128, 128, 255 }, 30)); // the masked gradient's middle
}

TEST(ParsedMovie, CurvedAndFocalShapesFromTheReaderFill)
{
    using swfbuilder::Fill;
    using swfbuilder::ShapeBuilder;
    swfbuilder::MovieBuilder builder;
    builder.frameSize(100, 100);

    // A lens of two curves between (10, 50) and (90, 50), bulging 20 pixels
    // up and down, filled with a focal gradient whose focal point sits 20
    // pixels right of the centre.
    const double s = 80 * 20 / 32768.0;
    ShapeBuilder lens;
    lens.fill(Fill::focal({ { 0, red }, { 255, blue } }, 0.5, { s, 0, 0, s, 50 * 20, 50 * 20 }))
        .moveTo(10, 50)
        .curveTo(50, 10, 90, 50)
        .curveTo(50, 90, 10, 50);
    builder.defineShape(1, lens);
    builder.place(1, 1).showFrame();

    const auto loaded = load(builder);
    ASSERT_TRUE(loaded);
    const QImage image = renderMovie(*loaded, { 100, 100 });
    EXPECT_TRUE(pixelIs(image, 70, 50, red, 12));
    EXPECT_GT(image.pixelColor(30, 50).blue(), 100);
    // Inside the upper curve, whose apex is at y = 30: gradient, not white.
    EXPECT_EQ(image.pixelColor(50, 35).green(), 0);
    EXPECT_TRUE(pixelIs(image, 50, 25, white));
    EXPECT_TRUE(pixelIs(image, 50, 75, white));
}
