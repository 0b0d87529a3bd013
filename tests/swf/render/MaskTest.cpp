// Masks by clip depth: the mask is not drawn; it clips the depths above it
// up to its clip depth, in its own list.
#include "RenderTestScenes.h"

using namespace rendertest;

namespace {

swf::ShapeObject& placeMask(swf::DisplayList& list, uint16_t depth, uint16_t clipDepth,
    std::shared_ptr<const swf::ShapeDefinition> shape)
{
    auto& mask = placeShape(list, depth, std::move(shape));
    mask.clipDepth = clipDepth;
    return mask;
}

std::shared_ptr<const swf::ShapeDefinition> everywhere(swf::Rgba color)
{
    return filledRectangle(0, 0, 100, 100, solid(color));
}

} // namespace

TEST(Mask, ClipsTheDepthsUpToItsClipDepthOnly)
{
    swf::DisplayList root;
    // The mask: the left half, drawn in black if it were ever drawn.
    placeMask(root, 1, 3, filledRectangle(0, 0, 50, 100, solid(black)));
    placeShape(root, 2, everywhere(red));
    placeShape(root, 3, filledRectangle(0, 0, 100, 50, solid(green)));
    // Above the clip depth: unmasked.
    placeShape(root, 4, filledRectangle(80, 80, 20, 20, solid(blue)));

    const QImage image = render(root);
    EXPECT_TRUE(pixelIs(image, 25, 25, green));
    EXPECT_TRUE(pixelIs(image, 25, 75, red));
    EXPECT_TRUE(pixelIs(image, 75, 25, white));
    EXPECT_TRUE(pixelIs(image, 75, 75, white));
    EXPECT_TRUE(pixelIs(image, 90, 90, blue));
}

TEST(Mask, MaskMovesWithItsMatrixAndIgnoresItsLinesAndColour)
{
    swf::DisplayList root;
    swf::ShapeStyleGroup group;
    group.fills = { solid(black) };
    swf::LineStyle thick;
    thick.width = 20 * 20;
    group.lines = { thick };
    group.edges = rectangleEdges(0, 0, 20, 20, 1, 1);
    auto& mask = placeMask(root, 1, 2, shapeOf({ group }));
    mask.matrix = { 2, 0, 0, 2, 40 * 20, 40 * 20 };
    mask.colorTransform.aMul = 0;
    placeShape(root, 2, everywhere(red));

    const QImage image = render(root);
    EXPECT_TRUE(pixelIs(image, 42, 42, red));
    EXPECT_TRUE(pixelIs(image, 78, 78, red));
    EXPECT_TRUE(pixelIs(image, 37, 60, white)); // where the mask's line would be
    EXPECT_TRUE(pixelIs(image, 20, 20, white));
}

TEST(Mask, SpriteMaskLetsThroughTheUnionOfItsShapes)
{
    swf::DisplayList root;
    auto& mask = placeSprite(root, 1);
    mask.clipDepth = 2;
    placeShape(mask.displayList(), 1, filledRectangle(0, 0, 60, 40, solid(black)));
    placeShape(mask.displayList(), 2, filledRectangle(40, 20, 60, 40, solid(black)));
    placeShape(root, 2, everywhere(red));

    const QImage image = render(root);
    EXPECT_TRUE(pixelIs(image, 10, 10, red));
    EXPECT_TRUE(pixelIs(image, 50, 30, red)); // in both shapes
    EXPECT_TRUE(pixelIs(image, 90, 50, red));
    EXPECT_TRUE(pixelIs(image, 90, 10, white));
    EXPECT_TRUE(pixelIs(image, 10, 50, white));
}

// The fills of one shape meet along shared edges; as a mask they cover
// both sides and the seam. Two style groups that overlap count once.
TEST(Mask, ShapeMaskCoversAllOfItsFills)
{
    swf::ShapeStyleGroup first, second;
    first.fills = { solid(black), solid(blue) };
    first.edges = { straight(0, 0, 50, 0, 0, 1), straight(50, 0, 50, 50, 2, 1), straight(50, 50, 0, 50, 0, 1),
        straight(0, 50, 0, 0, 0, 1), straight(50, 0, 100, 0, 0, 2), straight(100, 0, 100, 50, 0, 2),
        straight(100, 50, 50, 50, 0, 2) };
    second.fills = { solid(green) };
    second.edges = rectangleEdges(25, 25, 50, 50, 1);
    swf::DisplayList root;
    placeMask(root, 1, 2, shapeOf({ first, second }));
    placeShape(root, 2, everywhere(red));

    const QImage image = render(root);
    for (const int x : { 10, 49, 50, 51, 90 })
        EXPECT_TRUE(pixelIs(image, x, 10, red)) << x;
    EXPECT_TRUE(pixelIs(image, 40, 40, red)); // where the groups overlap
    EXPECT_TRUE(pixelIs(image, 50, 70, red));
    EXPECT_TRUE(pixelIs(image, 10, 70, white));
}

TEST(Mask, MasksInsideAMaskedSpriteIntersect)
{
    swf::DisplayList root;
    placeMask(root, 1, 2, filledRectangle(0, 0, 60, 100, solid(black)));
    auto& sprite = placeSprite(root, 2);
    placeMask(sprite.displayList(), 1, 2, filledRectangle(40, 0, 60, 100, solid(black)));
    placeShape(sprite.displayList(), 2, everywhere(red));
    // Above the inner mask's range: only the outer mask applies.
    placeShape(sprite.displayList(), 3, filledRectangle(0, 80, 100, 20, solid(blue)));

    const QImage image = render(root);
    EXPECT_TRUE(pixelIs(image, 50, 40, red));
    EXPECT_TRUE(pixelIs(image, 20, 40, white));
    EXPECT_TRUE(pixelIs(image, 80, 40, white));
    EXPECT_TRUE(pixelIs(image, 20, 90, blue));
    EXPECT_TRUE(pixelIs(image, 80, 90, white));
}

TEST(Mask, OverlappingRangesEachClipTheirOwnDepths)
{
    swf::DisplayList root;
    placeMask(root, 1, 3, filledRectangle(0, 0, 100, 50, solid(black))); // top half, depths 2..3
    placeShape(root, 2, filledRectangle(0, 0, 50, 100, solid(red)));
    placeMask(root, 3, 5, filledRectangle(0, 0, 100, 100, solid(black))); // everywhere, depths 4..5
    placeShape(root, 4, filledRectangle(50, 0, 50, 100, solid(green)));
    // A mask whose clip depth does not reach above it masks nothing.
    placeMask(root, 6, 6, filledRectangle(0, 0, 10, 10, solid(black)));
    placeShape(root, 7, filledRectangle(45, 45, 10, 10, solid(blue)));

    const QImage image = render(root);
    EXPECT_TRUE(pixelIs(image, 25, 25, red));
    EXPECT_TRUE(pixelIs(image, 25, 75, white));
    EXPECT_TRUE(pixelIs(image, 75, 75, green));
    EXPECT_TRUE(pixelIs(image, 5, 5, red));
    EXPECT_TRUE(pixelIs(image, 50, 50, blue));
}

TEST(Mask, EmptyMaskHidesWhatItMasks)
{
    swf::DisplayList root;
    auto& mask = placeSprite(root, 1);
    mask.clipDepth = 2;
    placeShape(root, 2, everywhere(red));
    placeShape(root, 3, filledRectangle(0, 0, 10, 10, solid(blue)));
    const QImage image = render(root);
    EXPECT_TRUE(pixelIs(image, 50, 50, white));
    EXPECT_TRUE(pixelIs(image, 5, 5, blue));
}
