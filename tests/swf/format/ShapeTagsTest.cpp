/*
 * Reads shape tags back after writing them with the shape builder, either alone through readShape
 * or inside a built movie. The tests check the version each tag needs, edges in absolute twips,
 * fill and line styles, style groups, bounds, and how far a shape draws past its edges.
 * Hand-written and cut bodies check that a damaged tag is dropped with an error naming it, while
 * the tags after it still load. Each test builds its own input, and no test shares state with
 * another.
 */
#include "ReadHelpers.h"

#include "swf/format/ShapeTags.h"

namespace swf::test {
namespace {

using swfbuilder::Fill;
using swfbuilder::FillKind;
using swfbuilder::Line;
using swfbuilder::ShapeBuilder;
using swfbuilder::Stop;

// The end points of a group's edges, for comparing whole outlines.
std::vector<std::pair<int32_t, int32_t>> endPoints(const ShapeStyleGroup& group)
{
    // Only end points are collected, because each edge starts where the previous one ended, which
    // the rectangle test checks on its own.
    std::vector<std::pair<int32_t, int32_t>> points;
    for (const ShapeEdge& edge : group.edges)
        points.emplace_back(edge.toX, edge.toY);
    return points;
}

TEST(ShapeTags, RectangleUsesDefineShapeWithAbsoluteTwipEdges)
{
    // Builder arguments are pixels at 20 twips each: x 10 and width 30 give 200..800, and y 20 and
    // height 40 give 400..1200, in the order xMin, xMax, yMin, yMax.
    auto shape = readShape(ShapeBuilder::filledRectangle(10, 20, 30, 40, { 1, 2, 3 }));
    ASSERT_TRUE(shape);
    // An opaque solid fill with no stroke needs nothing past DefineShape, so the version is 1.
    EXPECT_EQ(shape->version, 1);
    EXPECT_EQ(shape->bounds, (Rect { 200, 800, 400, 1200 }));
    // With no line styles, nothing widens the bounds beyond the edges.
    EXPECT_EQ(shape->edgeBounds, shape->bounds);
    ASSERT_EQ(shape->groups.size(), 1u);
    const ShapeStyleGroup& group = shape->groups[0];
    ASSERT_EQ(group.fills.size(), 1u);
    EXPECT_EQ(group.fills[0].type, FillType::Solid);
    EXPECT_EQ(group.fills[0].color, (Rgba { 1, 2, 3, 255 }));
    // Horizontal and vertical edges: each starts where the last one ended.
    ASSERT_EQ(group.edges.size(), 4u);
    // The first edge starts at the rectangle's top-left corner, (200, 400).
    EXPECT_EQ(group.edges[0].fromX, 200);
    EXPECT_EQ(group.edges[0].fromY, 400);
    using P = std::pair<int32_t, int32_t>;
    EXPECT_EQ(endPoints(group), (std::vector<P> { { 800, 400 }, { 800, 1200 }, { 200, 1200 }, { 200, 400 } }));
    for (size_t i = 1; i < group.edges.size(); ++i) {
        EXPECT_EQ(group.edges[i].fromX, group.edges[i - 1].toX);
        EXPECT_EQ(group.edges[i].fromY, group.edges[i - 1].toY);
    }
    for (const ShapeEdge& edge : group.edges) {
        EXPECT_FALSE(edge.curved);
        // Style index 0 means none and 1 means the first style, so each edge has fill 1 on one
        // side and nothing on the other.
        EXPECT_EQ(edge.fill0, 0);
        EXPECT_EQ(edge.fill1, 1);
        EXPECT_EQ(edge.line, 0);
    }
}

TEST(ShapeTags, GeneralLinesCurvesAndMovesKeepTheirCoordinates)
{
    ShapeBuilder builder;
    builder.stroke(Line(4, { 0, 0, 0 }));
    builder.moveToTwips(-1000, 500)
        .lineToTwips(-3, 7) // small general line with both deltas
        .curveToTwips(100, -2000, 4000, 33) // curve with negative control delta
        .moveToTwips(0, 0)
        .lineToTwips(-65536, 0) // the widest horizontal delta one record holds
        .lineToTwips(60000, 70000); // needs splitting: over 17 bits
    auto shape = readShape(builder);
    ASSERT_TRUE(shape);
    const auto& edges = shape->groups.at(0).edges;
    // Moves add no edges, so one line, one curve, one line and the split last line make five.
    ASSERT_EQ(edges.size(), 5u); // the last line splits in two
    EXPECT_EQ(edges[0].fromX, -1000);
    EXPECT_EQ(edges[0].fromY, 500);
    EXPECT_EQ(edges[0].toX, -3);
    EXPECT_EQ(edges[0].toY, 7);
    // A curved edge's control point is read back as an absolute position, not as a delta from the
    // edge's start.
    EXPECT_TRUE(edges[1].curved);
    EXPECT_EQ(edges[1].controlX, 100);
    EXPECT_EQ(edges[1].controlY, -2000);
    EXPECT_EQ(edges[1].toX, 4000);
    EXPECT_EQ(edges[1].toY, 33);
    EXPECT_EQ(edges[2].fromX, 0);
    EXPECT_EQ(edges[2].fromY, 0);
    EXPECT_EQ(edges[2].toX, -65536);
    EXPECT_EQ(edges[4].toX, 60000);
    EXPECT_EQ(edges[4].toY, 70000);
    // From x -65536 to 60000 the delta is 125536, which no single record holds, so edge 3 starts
    // where edge 2 ended and edge 4 finishes the line.
    EXPECT_EQ(edges[3].fromX, -65536);
    for (const ShapeEdge& edge : edges)
        EXPECT_EQ(edge.line, 1);
    // Bounds include half the line width (2 px = 40 twips) around the edges.
    EXPECT_EQ(shape->bounds, (Rect { -65536 - 40, 60000 + 40, -2000 - 40, 70000 + 40 }));
}

TEST(ShapeTags, ColoursAreRgbBeforeDefineShape3)
{
    struct Case {
        int version;
        Rgba written;
        Rgba expected;
    } cases[] = {
        { 1, { 10, 20, 30, 40 }, { 10, 20, 30, 255 } },
        { 2, { 10, 20, 30, 40 }, { 10, 20, 30, 255 } },
        { 3, { 10, 20, 30, 40 }, { 10, 20, 30, 40 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ShapeBuilder builder;
        // forceVersion writes the tag as the given version, and the written alpha of 40 is lost in
        // versions 1 and 2.
        builder.fill(Fill::solid(c.written), Line(1, c.written)).rectangle(0, 0, 1, 1).forceVersion(c.version);
        auto shape = readShape(builder);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->version, c.version);
        EXPECT_EQ(shape->groups[0].fills.at(0).color, c.expected);
        EXPECT_EQ(shape->groups[0].lines.at(0).color, c.expected);
        // Line(1, ...) is one pixel wide, which reads back as 20 twips.
        EXPECT_EQ(shape->groups[0].lines.at(0).width, 20);
    }
    // Alpha alone makes the builder pick DefineShape3.
    auto shape = readShape(ShapeBuilder::filledRectangle(0, 0, 1, 1, { 1, 1, 1, 128 }));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->version, 3);
    EXPECT_EQ(shape->groups[0].fills.at(0).color.a, 128);
}

TEST(ShapeTags, GradientFills)
{
    const Matrix matrix { 0.5, 0.25, -0.125, 2, 1234, -567 };
    const std::vector<Stop> stops = { { 0, { 255, 0, 0, 255 } }, { 128, { 0, 255, 0, 100 } }, { 255, { 0, 0, 255, 255 } } };

    Fill linear = Fill::linear(stops, matrix);
    // Spread 1 and interpolation 1 read as Reflect and Linear; spread 2 below reads as Repeat.
    linear.spread = 1;
    linear.interpolation = 1;
    Fill radial = Fill::radial(stops);
    radial.spread = 2;
    ShapeBuilder builder;
    builder.fill(linear).rectangle(0, 0, 10, 10).fill(radial).rectangle(20, 0, 10, 10);
    auto shape = readShape(builder);
    ASSERT_TRUE(shape);
    // The middle stop's alpha of 100 needs RGBA colours, so the version is 3.
    EXPECT_EQ(shape->version, 3);
    const auto& fills = shape->groups.at(0).fills;
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].type, FillType::LinearGradient);
    EXPECT_EQ(fills[0].matrix, matrix);
    EXPECT_EQ(fills[0].gradient.spread, SpreadMode::Reflect);
    EXPECT_EQ(fills[0].gradient.interpolation, InterpolationMode::Linear);
    ASSERT_EQ(fills[0].gradient.stops.size(), 3u);
    EXPECT_EQ(fills[0].gradient.stops[1].ratio, 128);
    EXPECT_EQ(fills[0].gradient.stops[1].color, (Rgba { 0, 255, 0, 100 }));
    EXPECT_EQ(fills[1].type, FillType::RadialGradient);
    // radial was given no matrix, so the identity Matrix {} comes back.
    EXPECT_EQ(fills[1].matrix, Matrix {});
    EXPECT_EQ(fills[1].gradient.spread, SpreadMode::Repeat);
    EXPECT_EQ(fills[1].gradient.interpolation, InterpolationMode::Normal);
}

TEST(ShapeTags, FocalGradientAndFifteenStopsNeedDefineShape4)
{
    std::vector<Stop> many;
    // Stop i has ratio i * 17 and grey level i, giving 15 stops with ratios from 0 to 238.
    for (uint8_t i = 0; i < 15; ++i)
        many.push_back({ static_cast<uint8_t>(i * 17), { i, i, i, 255 } });
    ShapeBuilder builder;
    builder.fill(Fill::focal(many, -0.75)).rectangle(0, 0, 10, 10);
    auto shape = readShape(builder);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->version, 4);
    const FillStyle& fill = shape->groups.at(0).fills.at(0);
    EXPECT_EQ(fill.type, FillType::FocalRadialGradient);
    EXPECT_DOUBLE_EQ(fill.gradient.focalPoint, -0.75);
    ASSERT_EQ(fill.gradient.stops.size(), 15u);
    // The last stop's ratio is 14 * 17 = 238.
    EXPECT_EQ(fill.gradient.stops[14].ratio, 238);

    // A focal point outside -1..1 is held at the edge of the circle.
    builder = {};
    builder.fill(Fill::focal(many, 3.5)).rectangle(0, 0, 10, 10);
    shape = readShape(builder);
    ASSERT_TRUE(shape);
    EXPECT_DOUBLE_EQ(shape->groups.at(0).fills.at(0).gradient.focalPoint, 1.0);
}

TEST(ShapeTags, BitmapFills)
{
    const FillKind kinds[] = { FillKind::RepeatingBitmap, FillKind::ClippedBitmap, FillKind::NonSmoothedRepeatingBitmap,
        FillKind::NonSmoothedClippedBitmap };
    ShapeBuilder builder;
    uint16_t id = 40;
    for (FillKind kind : kinds)
        builder.fill(Fill::bitmap(id++, Matrix { 20, 0, 0, 20, 100, 200 }, kind)).rectangle(0, 0, 5, 5);
    auto shape = readShape(builder);
    ASSERT_TRUE(shape);
    const auto& fills = shape->groups.at(0).fills;
    ASSERT_EQ(fills.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // FillType and FillKind are compared as raw bytes, so both must use the same codes for the
        // four bitmap kinds.
        EXPECT_EQ(static_cast<uint8_t>(fills[i].type), static_cast<uint8_t>(kinds[i]));
        // Ids were handed out from 40 in fill order, so fill i names bitmap 40 + i.
        EXPECT_EQ(fills[i].bitmapId, 40 + i);
        EXPECT_EQ(fills[i].matrix, (Matrix { 20, 0, 0, 20, 100, 200 }));
    }
}

TEST(ShapeTags, LineStyle2Fields)
{
    Line miter(3, { 9, 8, 7, 6 });
    miter.startCap = 1;
    miter.endCap = 2;
    miter.join = 2;
    miter.miterLimit = 2.5;
    miter.noHScale = true;
    miter.pixelHinting = true;
    miter.noClose = true;
    Line filled(6, {});
    filled.join = 1;
    filled.noVScale = true;
    filled.fill = Fill::linear({ { 0, { 1, 2, 3, 4 } }, { 255, { 5, 6, 7, 8 } } });
    Line solidFill(2, {});
    solidFill.fill = Fill::solid({ 50, 60, 70, 80 });

    ShapeBuilder builder;
    builder.stroke(miter).rectangle(0, 0, 10, 10).stroke(filled).rectangle(20, 0, 10, 10);
    builder.stroke(solidFill).rectangle(40, 0, 10, 10);
    auto shape = readShape(builder);
    ASSERT_TRUE(shape);
    // Caps, joins, scaling flags and a fill on a line need LINESTYLE2, which only DefineShape4
    // carries.
    EXPECT_EQ(shape->version, 4);
    // Two lines skip scaling in one direction, the third scales.
    EXPECT_TRUE(shape->usesNonScalingStrokes);
    EXPECT_TRUE(shape->usesScalingStrokes);
    // Edge bounds leave out the strokes; bounds include half the widest.
    EXPECT_EQ(shape->edgeBounds, (Rect { 0, 1000, 0, 200 }));
    // The widest line is 6 px, or 120 twips, so 60 twips are added on each side of 0..1000 by
    // 0..200.
    EXPECT_EQ(shape->bounds, (Rect { -60, 1060, -60, 260 }));

    const auto& lines = shape->groups.at(0).lines;
    ASSERT_EQ(lines.size(), 3u);
    // Line(3, ...) gives 3 * 20 = 60 twips.
    EXPECT_EQ(lines[0].width, 60);
    EXPECT_EQ(lines[0].color, (Rgba { 9, 8, 7, 6 }));
    // Cap code 1 reads as None and code 2 as Square; lines[2] never set a cap, so it reads as
    // Round.
    EXPECT_EQ(lines[0].startCap, CapStyle::None);
    EXPECT_EQ(lines[0].endCap, CapStyle::Square);
    // Join code 2 reads as Miter, and filled's join code 1 reads as Bevel below.
    EXPECT_EQ(lines[0].join, JoinStyle::Miter);
    EXPECT_DOUBLE_EQ(lines[0].miterLimit, 2.5);
    EXPECT_TRUE(lines[0].noHScale);
    EXPECT_FALSE(lines[0].noVScale);
    EXPECT_TRUE(lines[0].pixelHinting);
    EXPECT_TRUE(lines[0].noClose);
    // A plain colour line has no fill style of its own.
    EXPECT_FALSE(lines[0].hasFill);

    EXPECT_EQ(lines[1].join, JoinStyle::Bevel);
    EXPECT_DOUBLE_EQ(lines[1].miterLimit, 3); // absent unless the join is miter
    EXPECT_TRUE(lines[1].noVScale);
    EXPECT_FALSE(lines[1].noClose);
    ASSERT_TRUE(lines[1].hasFill);
    EXPECT_EQ(lines[1].fill.type, FillType::LinearGradient);
    ASSERT_EQ(lines[1].fill.gradient.stops.size(), 2u);
    EXPECT_EQ(lines[1].fill.gradient.stops[1].color, (Rgba { 5, 6, 7, 8 }));

    ASSERT_TRUE(lines[2].hasFill);
    // A solid line fill is also read into color, while hasFill stays set.
    EXPECT_EQ(lines[2].color, (Rgba { 50, 60, 70, 80 }));
    EXPECT_EQ(lines[2].startCap, CapStyle::Round);
}

TEST(ShapeTags, NewStylesStartAGroupWithItsOwnIndices)
{
    ShapeBuilder builder;
    builder.fill(Fill::solid({ 255, 0, 0 })).rectangle(0, 0, 10, 10);
    // newStyles opens a group whose style arrays replace the previous ones, with indices counting
    // from 1 again.
    builder.newStyles();
    uint16_t blue = builder.addFill(Fill::solid({ 0, 0, 255 }));
    uint16_t green = builder.addFill(Fill::solid({ 0, 255, 0 }));
    uint16_t edge = builder.addLine(Line(1, { 0, 0, 0 }));
    // Index 2 does not fit the first group's one-bit fields: the builder
    // writes the new styles and the selection as two records.
    builder.select(blue, green, edge).rectangle(20, 0, 10, 10);
    builder.newStyles();
    uint16_t grey = builder.addFill(Fill::solid({ 128, 128, 128 }));
    // This selection fits the old field widths and shares the record.
    builder.select(0, grey, 0).rectangle(40, 0, 10, 10);

    auto shape = readShape(builder);
    ASSERT_TRUE(shape);
    // There is no alpha and no LINESTYLE2 field, but new style arrays need DefineShape2, so the
    // version is 2.
    EXPECT_EQ(shape->version, 2);
    ASSERT_EQ(shape->groups.size(), 3u);
    EXPECT_EQ(shape->groups[0].fills.size(), 1u);
    EXPECT_EQ(shape->groups[0].edges.size(), 4u);
    ASSERT_EQ(shape->groups[1].fills.size(), 2u);
    EXPECT_EQ(shape->groups[1].fills[1].color, (Rgba { 0, 255, 0, 255 }));
    ASSERT_EQ(shape->groups[1].edges.size(), 4u);
    EXPECT_EQ(shape->groups[1].edges[0].fill0, 1);
    EXPECT_EQ(shape->groups[1].edges[0].fill1, 2);
    EXPECT_EQ(shape->groups[1].edges[0].line, 1);
    // The second rectangle starts at x 20 pixels, which is 400 twips.
    EXPECT_EQ(shape->groups[1].edges[0].fromX, 400);
    ASSERT_EQ(shape->groups[2].edges.size(), 4u);
    EXPECT_EQ(shape->groups[2].edges[0].fill0, 0);
    EXPECT_EQ(shape->groups[2].edges[0].fill1, 1);
    // The line of the previous group does not carry over.
    EXPECT_EQ(shape->groups[2].edges[0].line, 0);
    EXPECT_EQ(shape->groups[2].fills[0].color, (Rgba { 128, 128, 128, 255 }));
}

TEST(ShapeTags, ExtendedFillCountFromDefineShape2)
{
    ShapeBuilder builder;
    for (int i = 0; i < 300; ++i)
        builder.addFill(Fill::solid({ static_cast<uint8_t>(i), 0, 0 }));
    // Fill 300 is the last of the 300 fills, counted from 1.
    builder.select(0, 300, 0).rectangle(0, 0, 1, 1);
    auto shape = readShape(builder);
    ASSERT_TRUE(shape);
    // A count past 255 needs the extended fill count, so the version is 2 rather than 1.
    EXPECT_EQ(shape->version, 2);
    ASSERT_EQ(shape->groups.at(0).fills.size(), 300u);
    // Fill 299 (zero-based) was made with red 299, which wraps to 43 as uint8_t on both sides of
    // the comparison.
    EXPECT_EQ(shape->groups[0].fills[299].color.r, static_cast<uint8_t>(299));
    EXPECT_EQ(shape->groups[0].edges.at(0).fill1, 300);
}

TEST(ShapeTags, StyleIndexBeyondTheArraysMeansNoStyle)
{
    ShapeBuilder builder;
    builder.addFill(Fill::solid({ 1, 1, 1 }));
    builder.addFill(Fill::solid({ 2, 2, 2 }));
    // Fill 3 is past the two fills defined, while fill 2 is the last one.
    builder.select(3, 2, 0).rectangle(0, 0, 1, 1);
    auto shape = readShape(builder);
    ASSERT_TRUE(shape);
    // The out-of-range fill 3 reads as 0, meaning no style, while fill 2 is kept.
    EXPECT_EQ(shape->groups[0].edges.at(0).fill0, 0);
    EXPECT_EQ(shape->groups[0].edges.at(0).fill1, 2);
}

// A hand-written shape body: one solid fill, then a style change record with
// StateNewStyles, StateFillStyle1 and StateMoveTo set, one horizontal edge
// and the end record. DefineShape ignores the new-styles flag; from
// DefineShape2 on, style arrays would have to follow the fill index.
std::vector<uint8_t> shapeWithNewStylesFlag()
{
    swfbuilder::ByteWriter body;
    // The shape id is 1.
    body.u16(1);
    // The bounds are 0..100 twips on both axes.
    body.rect({ 0, 100, 0, 100 });
    body.u8(1); // one fill style
    // Fill type 0x00 is solid and is followed by its RGB colour.
    body.u8(0x00);
    body.rgb({ 9, 9, 9 });
    body.u8(0); // no line styles
    body.ub(1, 4); // NumFillBits
    body.ub(0, 4); // NumLineBits
    body.ub(0, 1); // style change record
    body.ub(0b10101, 5); // NewStyles, FillStyle1, MoveTo
    // This is MoveBits: each move coordinate that follows takes 8 bits.
    body.ub(8, 5);
    // The move goes to (10, 20), where the edge will start.
    body.sb(10, 8);
    body.sb(20, 8);
    body.ub(1, 1); // FillStyle1 = 1
    body.ub(1, 1); // edge
    body.ub(1, 1); // straight
    body.ub(5, 4); // 7-bit deltas
    body.ub(0, 1); // horizontal or vertical
    body.ub(0, 1); // horizontal
    // A delta x of 50 from x 10 ends the edge at x 60.
    body.sb(50, 7);
    body.ub(0, 6); // end
    return body.take();
}

TEST(ShapeTags, DefineShapeIgnoresStateNewStyles)
{
    swfbuilder::MovieBuilder builder;
    builder.rawTag(swfbuilder::tag::DefineShape, shapeWithNewStylesFlag());
    Movie movie = readOk(builder.build());
    auto shape = shapeWithRecordsOf(movie, 1);
    ASSERT_TRUE(shape) << (movie.tagErrors.empty() ? "" : movie.tagErrors[0]);
    ASSERT_EQ(shape->groups.size(), 1u);
    ASSERT_EQ(shape->groups[0].edges.size(), 1u);
    const ShapeEdge& edge = shape->groups[0].edges[0];
    // The edge starts at the move target (10, 20), so the reader took the bits after the flags as
    // the move and fill index, not as style arrays.
    EXPECT_EQ(edge.fromX, 10);
    EXPECT_EQ(edge.fromY, 20);
    EXPECT_EQ(edge.toX, 60);
    EXPECT_EQ(edge.fill1, 1);
}

TEST(ShapeTags, MalformedShapeIsDroppedAndNamed)
{
    // Alpha 4 makes this a DefineShape3 body for id 7, and the cases below cut or change it.
    std::vector<uint8_t> good = ShapeBuilder::filledRectangle(0, 0, 5, 5, { 1, 2, 3, 4 }).tagBody(7);
    // id (2) + RECT (1 + 4 * 8 bits at 8-bit fields = 5 bytes): cut after it.
    std::vector<uint8_t> noStyles(good.begin(), good.begin() + 7);
    // Byte 7 is the fill style count and byte 8 the first FillStyleType; 0x33 is 51, which the
    // reader reports as unknown.
    std::vector<uint8_t> badFillType = good;
    badFillType[8] = 0x33; // the first FillStyleType
    // Dropping the last two bytes removes the end record, so the error only has to start with the
    // tag name.
    std::vector<uint8_t> noEndRecord(good.begin(), good.end() - 2);

    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        const char* message;
    } cases[] = {
        { "styles cut", noStyles, "DefineShape3: fill style count past end of tag" },
        { "fill type", badFillType, "DefineShape3: unknown fill style type 51" },
        { "records cut", noEndRecord, "DefineShape3: " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swfbuilder::MovieBuilder builder;
        // The damaged body goes in as DefineShape3, the version it was built for, followed by a
        // good shape 8.
        builder.rawTag(swfbuilder::tag::DefineShape3, c.body);
        builder.defineShape(8, ShapeBuilder::filledRectangle(0, 0, 5, 5, { 1, 2, 3 }));
        Movie movie = readOk(builder.build());
        EXPECT_FALSE(shapeOf(movie, 7));
        EXPECT_TRUE(shapeOf(movie, 8)); // reading went on
        ASSERT_EQ(movie.tagErrors.size(), 1u);
        // rfind(message, 0) returns 0 only when the error starts with the message.
        EXPECT_EQ(movie.tagErrors[0].rfind(c.message, 0), 0u) << movie.tagErrors[0];
        // A dropped tag leaves the movie itself untruncated.
        EXPECT_FALSE(movie.truncatedBecause);
    }
}

// How far past its edge bounds a shape read from a file can draw, measured
// as its records are checked, lets it be culled unread. A shape whose edges
// leave those bounds, or with a line that keeps its width on screen, has no
// such measure, and neither has one made in memory.
TEST(ShapeTags, TheReachOfWhatAShapeDrawsIsMeasuredOnlyWhereItsBoundsHoldIt)
{
    const Rgba black { 0, 0, 0 };
    ShapeBuilder outlined;
    outlined.fill(Fill::solid(black), Line(2, black)).rectangle(10, 10, 30, 30);
    Line miterLine(2, black);
    miterLine.join = 2;
    miterLine.miterLimit = 10;
    ShapeBuilder mitered;
    mitered.stroke(miterLine).moveTo(0, 0).lineTo(20, 5).lineTo(0, 10);
    Line fixedLine(2, black);
    fixedLine.noHScale = true;
    ShapeBuilder fixed;
    fixed.stroke(fixedLine).moveTo(0, 0).lineTo(20, 5);
    ShapeBuilder misplaced = ShapeBuilder::filledRectangle(10, 10, 30, 30, black);
    // Bounds of 200..300 twips each way stop short of the rectangle's far corner at 800, so its
    // edges leave them.
    misplaced.bounds({ 200, 300, 200, 300 });
    // Its anchors lie inside the bounds, its control point (and the curve's
    // bulge) outside.
    ShapeBuilder bulging;
    bulging.fill(Fill::solid(black)).moveTo(0, 0).curveTo(50, 100, 100, 0).lineTo(0, 0);
    // The control point at (1000, 2000) twips lifts the curve to y 1000 at its middle, past yMax
    // 600.
    bulging.bounds({ 0, 2000, 0, 600 });

    constexpr uint16_t unknown = ShapeDefinition::unknownReach;
    struct Case {
        const char* name;
        const ShapeBuilder& shape;
        uint16_t least; // twips; unknown for none
    } cases[] = {
        { "fills only", ShapeBuilder::filledRectangle(10, 10, 30, 30, black), 0 },
        { "round joins", outlined, 29 }, // half of 40 twips, diagonally
        { "miters", mitered, 200 }, // half of 40 twips, ten times
        { "a line of fixed width", fixed, unknown },
        { "bounds elsewhere", misplaced, unknown },
        { "a curve bulging out of its bounds", bulging, unknown },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shape = readShape(c.shape);
        ASSERT_TRUE(shape);
        // Reach may round up by one twip. The rectangle's 20-twip half width across a corner is 20
        // * 1.414, about 28.3, so 29 or 30 passes; miters give 20 * 10 = 200.
        if (c.least == unknown) {
            EXPECT_EQ(shape->drawnReach, unknown);
        } else {
            EXPECT_GE(shape->drawnReach, c.least);
            EXPECT_LE(shape->drawnReach, c.least + 1);
        }
    }

    // The same outlined body, read by readShapeDefinition on its own rather than inside a movie,
    // gets no reach, unlike the 29 twips above.
    auto made = readShapeDefinition(outlined.tagBody(1), outlined.version());
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made->drawnReach, unknown);
}

TEST(ShapeTags, FirstDefinitionOfAnIdWins)
{
    swfbuilder::MovieBuilder builder;
    builder.defineShape(3, ShapeBuilder::filledRectangle(0, 0, 5, 5, { 1, 0, 0 }));
    builder.defineShape(3, ShapeBuilder::filledRectangle(0, 0, 5, 5, { 2, 0, 0 }));
    Movie movie = readOk(builder.build());
    auto shape = shapeWithRecordsOf(movie, 3);
    ASSERT_TRUE(shape);
    // The second tag for id 3, with red 2, is ignored, and the first, with red 1, stays.
    EXPECT_EQ(shape->groups[0].fills.at(0).color.r, 1);
}

} // namespace
} // namespace swf::test
