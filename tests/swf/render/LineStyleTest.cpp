// Lines: widths on screen, the one-pixel minimum, non-scaling lines, caps
// and joins, and lines painted with a fill.
#include "RenderTestScenes.h"

using namespace rendertest;

namespace {

swf::LineStyle lineOf(double widthPixels, swf::Rgba color)
{
    swf::LineStyle style;
    style.width = static_cast<uint16_t>(std::lround(widthPixels * 20));
    style.color = color;
    return style;
}

// A horizontal line across the middle of row 50 (y = 50.5).
std::shared_ptr<const swf::ShapeDefinition> horizontalLine(const swf::LineStyle& style)
{
    swf::ShapeStyleGroup group;
    group.lines = { style };
    group.edges = { straight(10, 50.5, 90, 50.5, 0, 0, 1) };
    return shapeOf({ group });
}

} // namespace

TEST(LineStyle, WidthOnScreenFollowsTheScaleWithAOnePixelMinimum)
{
    struct Case {
        const char* name;
        double width; // pixels in shape space
        double scale; // the object's own scale
        bool nonScaling;
        int coveredRows; // rows on each side of row 50 fully in the line
    };
    const std::vector<Case> cases = {
        { "hairline", 0, 1, false, 0 },
        { "quarter pixel", 0.25, 1, false, 0 },
        { "quarter pixel scaled down", 0.25, 0.5, false, 0 },
        { "thick", 9, 1, false, 4 },
        { "scaled up", 3, 3, false, 4 },
        { "non-scaling, scaled up", 3, 3, true, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto style = lineOf(c.width, black);
        style.noHScale = style.noVScale = c.nonScaling;
        swf::DisplayList list;
        // Scaled about the middle of row 50 so the line stays there.
        const double centre = 50.5 * 20;
        placeShape(list, 1, horizontalLine(style),
            { c.scale, 0, 0, c.scale, centre * (1 - c.scale), centre * (1 - c.scale) });
        const QImage image = render(list);
        // A line of at least one pixel fully covers its own row.
        EXPECT_TRUE(pixelIs(image, 50, 50, black, 8));
        EXPECT_TRUE(pixelIs(image, 50, 50 - c.coveredRows, black, 8));
        EXPECT_TRUE(pixelIs(image, 50, 50 + c.coveredRows, black, 8));
        EXPECT_TRUE(pixelIs(image, 50, 50 - c.coveredRows - 2, white, 8));
        EXPECT_TRUE(pixelIs(image, 50, 50 + c.coveredRows + 2, white, 8));
    }
}

// Without a horizontal-only flag on, a line stretched sideways keeps growing
// with the vertical scale.
TEST(LineStyle, NoHScaleLineFollowsOnlyTheVerticalScale)
{
    auto style = lineOf(2, black);
    style.noHScale = true;
    swf::DisplayList list;
    const double centre = 50.5 * 20;
    placeShape(list, 1, horizontalLine(style), { 0.5, 0, 0, 4, 0, centre * (1 - 4) });
    // Two pixels times the vertical scale of 4: rows 46.5 to 54.5.
    const QImage image = render(list);
    EXPECT_TRUE(pixelIs(image, 25, 47, black, 8));
    EXPECT_TRUE(pixelIs(image, 25, 53, black, 8));
    EXPECT_TRUE(pixelIs(image, 25, 56, white, 8));
}

// A closed outline joins at its start like at every other corner; with
// noClose the start gets its caps instead. Flat caps and miter joins make
// the difference visible in the square's top-left outer corner.
TEST(LineStyle, ClosedOutlineJoinsAtItsStartUnlessNoClose)
{
    for (const bool noClose : { false, true }) {
        SCOPED_TRACE(noClose);
        auto style = lineOf(10, blue);
        style.startCap = style.endCap = swf::CapStyle::None;
        style.join = swf::JoinStyle::Miter;
        style.noClose = noClose;
        swf::ShapeStyleGroup group;
        group.lines = { style };
        group.edges = rectangleEdges(20, 20, 60, 60, 0, 1);
        swf::DisplayList list;
        placeShape(list, 1, shapeOf({ group }));
        const QImage image = render(list);
        EXPECT_TRUE(pixelIs(image, 16, 16, noClose ? white : blue));
        EXPECT_TRUE(pixelIs(image, 83, 16, blue));
        EXPECT_TRUE(pixelIs(image, 83, 83, blue));
    }
}

TEST(LineStyle, CapStyleShapesTheLineEnds)
{
    struct Case {
        swf::CapStyle cap;
        swf::Rgba beyondEnd; // 2.5 pixels past the end, on the line's axis
        swf::Rgba beyondCorner; // 4.5 pixels past the end, 4 off the axis
    };
    const std::vector<Case> cases = {
        { swf::CapStyle::None, white, white },
        { swf::CapStyle::Round, blue, white },
        { swf::CapStyle::Square, blue, blue },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cap));
        auto style = lineOf(10, blue);
        style.startCap = style.endCap = c.cap;
        swf::DisplayList list;
        placeShape(list, 1, horizontalLine(style));
        const QImage image = render(list);
        EXPECT_TRUE(pixelIs(image, 92, 50, c.beyondEnd));
        EXPECT_TRUE(pixelIs(image, 94, 46, c.beyondCorner));
        EXPECT_TRUE(pixelIs(image, 88, 50, blue));
    }
}

TEST(LineStyle, LineWithAFillPaintsWithTheFill)
{
    auto style = lineOf(10, black);
    style.hasFill = true;
    style.fill.type = swf::FillType::LinearGradient;
    style.fill.gradient.stops = { { 0, red }, { 255, green } };
    // The gradient spans the line from x = 10 to 90; the round caps beyond
    // take the end colours.
    const double s = 80 * 20 / 32768.0;
    style.fill.matrix = { s, 0, 0, s, 1000, 1000 };
    swf::DisplayList list;
    placeShape(list, 1, horizontalLine(style));
    const QImage image = render(list);
    EXPECT_TRUE(pixelIs(image, 7, 50, red));
    EXPECT_TRUE(pixelIs(image, 49, 50, { 131, 124, 0, 255 }, 6));
    EXPECT_TRUE(pixelIs(image, 92, 50, green));
}

TEST(LineStyle, LinesDrawOverTheirGroupsFills)
{
    auto style = lineOf(6, black);
    swf::ShapeStyleGroup group;
    group.fills = { solid(red) };
    group.lines = { style };
    group.edges = rectangleEdges(20, 20, 60, 60, 1, 1);
    swf::DisplayList list;
    placeShape(list, 1, shapeOf({ group }));
    const QImage image = render(list);
    EXPECT_TRUE(pixelIs(image, 21, 50, black));
    EXPECT_TRUE(pixelIs(image, 50, 50, red));
    EXPECT_TRUE(pixelIs(image, 18, 50, black));
}
