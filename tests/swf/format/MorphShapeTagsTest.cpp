/*
 * Tests the reading of DefineMorphShape and DefineMorphShape2 tags, and the turning of a morph
 * into a plain shape at a given ratio. Each test describes a start form and an end form with
 * MorphShapeBuilder, which writes the tag body. readMorph wraps that body in a one-tag movie and
 * fetches the morph with id 1. Pixel coordinates given to the builder come back in twips, twenty
 * to a pixel, and rects read as xMin, xMax, yMin, yMax. Damaged bodies go through movieWithTag,
 * and each test checks whether the tag is dropped or cut and which error text the movie records.
 */
#include "ReadHelpers.h"

#include "swf/format/MorphInterpolation.h"
#include "tools/swfbuilder/ByteWriter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace swf::test {
namespace {

using swfbuilder::Fill;
using swfbuilder::FillKind;
using swfbuilder::Line;
using swfbuilder::MorphShapeBuilder;
using swfbuilder::Stop;

// Opaque colours shared by several builders; the checks compare them whole, alpha included.
const Rgba red { 255, 0, 0, 255 };
const Rgba blue { 0, 0, 255, 255 };
const Rgba black { 0, 0, 0, 255 };
const Rgba white { 255, 255, 255, 255 };

// Wraps one raw tag body in an otherwise empty movie. If the movie itself cannot be read, readOk
// records a test failure and returns an empty Movie, so later lookups find nothing.
Movie movieWithTag(uint16_t code, const std::vector<uint8_t>& body)
{
    swfbuilder::MovieBuilder builder;
    builder.rawTag(code, body);
    return readOk(builder.build());
}

// A movie holding one morph with id 1.
std::shared_ptr<const MorphShapeDefinition> readMorph(const MorphShapeBuilder& morph, Movie* movieOut = nullptr)
{
    // The builder picks the tag code, so this helper serves both versions. The tests expect
    // version 2 once a form uses LineStyle2 fields or a focal gradient.
    Movie movie = movieWithTag(morph.tagCode(), morph.tagBody(1));
    auto result = morphOf(movie, 1);
    // The lookup runs before the move, and the returned shared_ptr shares ownership of the
    // definition, so the caller may keep or drop the movie.
    if (movieOut)
        *movieOut = std::move(movie);
    return result;
}

// A red square with a 2-pixel black outline turning into a blue square,
// bigger and further down, with a 6-pixel white outline.
MorphShapeBuilder squareToSquare()
{
    MorphShapeBuilder morph;
    const uint16_t fill = morph.addFill(Fill::solid(red), Fill::solid(blue));
    const uint16_t line = morph.addLine(Line(2, black), Line(6, white));
    // Both forms draw the rectangle as one move and four straight edges, so the two edge lists
    // have the same count and pair one to one. Only the start form selects styles.
    morph.start().select(0, fill, line).rectangle(0, 0, 10, 10);
    morph.end().rectangle(50, 50, 20, 20);
    return morph;
}

TEST(MorphShapeTags, DefineMorphShapeReadsBoundsStylesAndPairsEdgesInOrder)
{
    auto morph = readMorph(squareToSquare());
    ASSERT_TRUE(morph);
    // Version 1, because neither form needs LineStyle2 fields or a focal gradient.
    EXPECT_EQ(morph->version, 1);
    // Bounds include half the widest line of each form.
    EXPECT_EQ(morph->startBounds, (Rect { -20, 220, -20, 220 }));
    // End square: 1000 to 1400 twips, and the 6-pixel line is 120 twips, so 60 widens each side to
    // 940 and 1460. Start: 0 to 200 widened by 20.
    EXPECT_EQ(morph->endBounds, (Rect { 940, 1460, 940, 1460 }));
    // The tests expect the edge bounds of a version 1 morph to equal its outer bounds.
    EXPECT_EQ(morph->startEdgeBounds, morph->startBounds);
    EXPECT_EQ(morph->endEdgeBounds, morph->endBounds);

    ASSERT_EQ(morph->fills.size(), 1u);
    EXPECT_EQ(morph->fills[0].start.type, FillType::Solid);
    EXPECT_EQ(morph->fills[0].start.color, red);
    EXPECT_EQ(morph->fills[0].end.color, blue);
    ASSERT_EQ(morph->lines.size(), 1u);
    // 2 and 6 pixels read as 40 and 120 twips.
    EXPECT_EQ(morph->lines[0].start.width, 40);
    EXPECT_EQ(morph->lines[0].end.width, 120);
    EXPECT_EQ(morph->lines[0].start.color, black);
    EXPECT_EQ(morph->lines[0].end.color, white);

    // Each row holds one edge's twip endpoints, start form then end form, in drawing order: right,
    // down, left, then back up.
    struct Expected {
        int32_t startFromX, startFromY, startToX, startToY;
        int32_t endFromX, endFromY, endToX, endToY;
    } expected[] = {
        { 0, 0, 200, 0, 1000, 1000, 1400, 1000 },
        { 200, 0, 200, 200, 1400, 1000, 1400, 1400 },
        { 200, 200, 0, 200, 1400, 1400, 1000, 1400 },
        { 0, 200, 0, 0, 1000, 1400, 1000, 1000 },
    };
    ASSERT_EQ(morph->edges.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const MorphEdge& edge = morph->edges[i];
        const Expected& e = expected[i];
        // Compared as arrays so that a failure prints all four coordinates together.
        EXPECT_EQ((std::array { edge.start.fromX, edge.start.fromY, edge.start.toX, edge.start.toY }),
            (std::array { e.startFromX, e.startFromY, e.startToX, e.startToY }));
        EXPECT_EQ((std::array { edge.end.fromX, edge.end.fromY, edge.end.toX, edge.end.toY }),
            (std::array { e.endFromX, e.endFromY, e.endToX, e.endToY }));
        EXPECT_FALSE(edge.start.curved);
        EXPECT_FALSE(edge.end.curved);
        // The end edges take the styles the start edges were drawn with.
        for (const ShapeEdge* side : { &edge.start, &edge.end }) {
            // 0 means no style; 1 is the index that addFill and addLine returned.
            EXPECT_EQ(side->fill0, 0);
            EXPECT_EQ(side->fill1, 1);
            EXPECT_EQ(side->line, 1);
        }
    }
}

TEST(MorphShapeTags, MovesAndStyleChangesOfTheStartFormKeepEachEdgeWhereItsFormPutsIt)
{
    // Two subpaths with different fills; the end form moves to different
    // places and has no style changes of its own.
    MorphShapeBuilder builder;
    const uint16_t first = builder.addFill(Fill::solid(red), Fill::solid(red));
    const uint16_t second = builder.addFill(Fill::solid(blue), Fill::solid(blue));
    // The second select clears fill1 and sets fill0, so the two subpaths fill on opposite sides.
    // The end form has moves but no style change, so each end edge must take its style from its
    // start partner.
    builder.start().select(0, first, 0).moveTo(0, 0).lineTo(10, 0).select(second, 0, 0).moveTo(30, 30).lineTo(30, 40);
    builder.end().moveTo(5, 5).lineTo(15, 5).moveTo(-30, -30).lineTo(-30, -20);
    auto morph = readMorph(builder);
    ASSERT_TRUE(morph);
    // Moves and style changes make no edges, so each form yields two.
    ASSERT_EQ(morph->edges.size(), 2u);
    const MorphEdge& a = morph->edges[0];
    const MorphEdge& b = morph->edges[1];
    EXPECT_EQ(a.start.fill1, first);
    EXPECT_EQ(a.start.fill0, 0);
    EXPECT_EQ(b.start.fill0, second);
    EXPECT_EQ(b.start.fill1, 0);
    EXPECT_EQ(b.end.fill0, second);
    // End form: moveTo(5, 5) and lineTo(15, 5) give 100, 100 and 300 twips.
    EXPECT_EQ((std::array { a.end.fromX, a.end.fromY, a.end.toX }), (std::array { 100, 100, 300 }));
    // The second start subpath begins at its own move to 30, 30 (600 twips), not where the first
    // subpath ended.
    EXPECT_EQ((std::array { b.start.fromX, b.start.fromY, b.start.toY }), (std::array { 600, 600, 800 }));
    // The end form's second move to -30, -30 gives -600, and lineTo(-30, -20) ends at -400, so
    // negative coordinates survive the read.
    EXPECT_EQ((std::array { b.end.fromX, b.end.fromY, b.end.toY }), (std::array { -600, -600, -400 }));
}

TEST(MorphShapeTags, DefineMorphShape2ReadsEdgeBoundsFlagsAndLineStyle2)
{
    MorphShapeBuilder builder;
    // A morph line holds one set of caps, join and flags for both forms. The end Line's defaults
    // are therefore not used, and the loop below expects the start's values on both sides.
    Line start(4, black);
    start.startCap = 1;
    start.endCap = 2;
    start.join = 2;
    start.miterLimit = 5.5;
    start.noHScale = true;
    start.noClose = true;
    Line end(8, red);
    const uint16_t plain = builder.addLine(start, end);
    Line filledStart(2, black), filledEnd(10, black);
    filledStart.fill = Fill::solid({ 1, 2, 3, 4 });
    filledEnd.fill = Fill::solid({ 5, 6, 7, 8 });
    const uint16_t filled = builder.addLine(filledStart, filledEnd);
    // The select between the two lineTo calls changes the line without a move. The second edge
    // starts where the first ended and carries the filled style.
    builder.start().select(0, 0, plain).moveTo(0, 0).lineTo(10, 0).select(0, 0, filled).lineTo(10, 10);
    // No select here: the two end edges take plain and filled from their start partners.
    builder.end().moveTo(0, 20).lineTo(20, 20).lineTo(20, 40);
    auto morph = readMorph(builder);
    ASSERT_TRUE(morph);
    EXPECT_EQ(morph->version, 2);
    // Edge bounds cover the points alone. Start: 0 to 200 on both axes. End: x 0 to 400, y 400 to
    // 800.
    EXPECT_EQ(morph->startEdgeBounds, (Rect { 0, 200, 0, 200 }));
    EXPECT_EQ(morph->endEdgeBounds, (Rect { 0, 400, 400, 800 }));
    // The widest line of each form widens its bounds: 4 and 10 pixels.
    EXPECT_EQ(morph->startBounds, (Rect { -40, 240, -40, 240 }));
    // End: 10 pixels is 200 twips, half of it 100, so x 0..400 becomes -100..500 and y 400..800
    // becomes 300..900.
    EXPECT_EQ(morph->endBounds, (Rect { -100, 500, 300, 900 }));
    // plain sets noHScale while filled sets no scaling flag, so the morph reports both kinds of
    // stroke.
    EXPECT_TRUE(morph->usesNonScalingStrokes);
    EXPECT_TRUE(morph->usesScalingStrokes);

    ASSERT_EQ(morph->lines.size(), 2u);
    for (const LineStyle* line : { &morph->lines[0].start, &morph->lines[0].end }) {
        EXPECT_EQ(line->startCap, CapStyle::None);
        EXPECT_EQ(line->endCap, CapStyle::Square);
        EXPECT_EQ(line->join, JoinStyle::Miter);
        EXPECT_DOUBLE_EQ(line->miterLimit, 5.5);
        EXPECT_TRUE(line->noHScale);
        EXPECT_FALSE(line->noVScale);
        EXPECT_TRUE(line->noClose);
        EXPECT_FALSE(line->hasFill);
    }
    // 4 and 8 pixels in twips.
    EXPECT_EQ(morph->lines[0].start.width, 80);
    EXPECT_EQ(morph->lines[0].end.width, 160);
    EXPECT_EQ(morph->lines[0].start.color, black);
    EXPECT_EQ(morph->lines[0].end.color, red);

    const MorphLineStyle& withFill = morph->lines[1];
    EXPECT_TRUE(withFill.start.hasFill);
    EXPECT_TRUE(withFill.end.hasFill);
    EXPECT_EQ(withFill.start.fill.color, (Rgba { 1, 2, 3, 4 }));
    EXPECT_EQ(withFill.end.fill.color, (Rgba { 5, 6, 7, 8 }));
    // The reader copies a filled line's solid fill colour into its plain colour field.
    EXPECT_EQ(withFill.end.color, (Rgba { 5, 6, 7, 8 }));
    // 10 pixels in twips.
    EXPECT_EQ(withFill.end.width, 200);
    // The edge drawn after the second select uses the filled line.
    EXPECT_EQ(morph->edges.at(1).start.line, filled);
}

TEST(MorphShapeTags, FillKindsCarryTheirStartAndEndFields)
{
    // Negative and fractional entries in both matrices cover the sign and the fraction of each
    // field.
    const Matrix startMatrix { 0.5, 0.25, -0.125, 2, 1234, -567 };
    const Matrix endMatrix { -1, 0, 0.75, 0.5, -40, 4000 };
    // Three stops per gradient, with ratios and colours that differ at each end, one of them
    // translucent, so a mix-up between forms or between stops shows.
    const std::vector<Stop> startStops = { { 0, red }, { 100, { 0, 255, 0, 100 } }, { 255, blue } };
    const std::vector<Stop> endStops = { { 20, blue }, { 200, red }, { 240, { 9, 9, 9, 9 } } };

    struct Case {
        const char* name;
        Fill start, end;
        int version;
    };
    Fill linearStart = Fill::linear(startStops, startMatrix);
    // Spread and interpolation are set on the start fill only, and the checks below read them from
    // the start gradient.
    linearStart.spread = 2;
    linearStart.interpolation = 1;
    const Case cases[] = {
        { "linear", linearStart, Fill::linear(endStops, endMatrix), 1 },
        { "radial", Fill::radial(startStops, startMatrix), Fill::radial(endStops, endMatrix), 1 },
        { "focal", Fill::focal(startStops, -0.5, startMatrix), Fill::focal(endStops, 0.75, endMatrix), 2 },
        { "clipped bitmap", Fill::bitmap(7, startMatrix, FillKind::ClippedBitmap),
            Fill::bitmap(7, endMatrix, FillKind::ClippedBitmap), 1 },
        { "repeating bitmap", Fill::bitmap(9, startMatrix, FillKind::NonSmoothedRepeatingBitmap),
            Fill::bitmap(9, endMatrix, FillKind::NonSmoothedRepeatingBitmap), 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorphShapeBuilder builder;
        // The end rectangle differs only in size, since the fills are what this test checks.
        builder.start().select(0, builder.addFill(c.start, c.end), 0).rectangle(0, 0, 10, 10);
        builder.end().rectangle(0, 0, 20, 20);
        auto morph = readMorph(builder);
        ASSERT_TRUE(morph);
        EXPECT_EQ(morph->version, c.version);
        ASSERT_EQ(morph->fills.size(), 1u);
        const MorphFillStyle& fill = morph->fills[0];
        // Compared as bytes, because the builder's FillKind and the reader's FillType are expected
        // to share their numbers.
        EXPECT_EQ(static_cast<uint8_t>(fill.start.type), static_cast<uint8_t>(c.start.kind));
        EXPECT_EQ(fill.end.type, fill.start.type);
        // Matrices are stored as 16.16 fixed point: exact for these values.
        EXPECT_EQ(fill.start.matrix, startMatrix);
        EXPECT_EQ(fill.end.matrix, endMatrix);
        // In FillKind both bitmap kinds order at or after RepeatingBitmap. This branch therefore
        // takes both bitmap cases and skips the gradient checks.
        if (c.start.kind >= FillKind::RepeatingBitmap) {
            EXPECT_EQ(fill.start.bitmapId, c.start.bitmapId);
            // Compared with the start fill's id; each case uses the same id at both ends.
            EXPECT_EQ(fill.end.bitmapId, c.start.bitmapId);
            continue;
        }
        ASSERT_EQ(fill.start.gradient.stops.size(), 3u);
        ASSERT_EQ(fill.end.gradient.stops.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(fill.start.gradient.stops[i].ratio, startStops[i].ratio);
            EXPECT_EQ(fill.start.gradient.stops[i].color, startStops[i].color);
            EXPECT_EQ(fill.end.gradient.stops[i].ratio, endStops[i].ratio);
            EXPECT_EQ(fill.end.gradient.stops[i].color, endStops[i].color);
        }
        EXPECT_EQ(static_cast<int>(fill.start.gradient.spread), c.start.spread);
        EXPECT_EQ(static_cast<int>(fill.start.gradient.interpolation), c.start.interpolation);
        // Linear and radial fills keep focalPoint at the builder's default on both sides, so this
        // check also covers them.
        EXPECT_DOUBLE_EQ(fill.start.gradient.focalPoint, c.start.focalPoint);
        EXPECT_DOUBLE_EQ(fill.end.gradient.focalPoint, c.end.focalPoint);
    }
}

TEST(MorphShapeTags, StraightEdgePairedWithACurveBecomesACurveThroughItsMiddle)
{
    enum class Kind { Straight, Curve };
    struct Case {
        const char* name;
        Kind start, end;
    } cases[] = {
        { "straight to curve", Kind::Straight, Kind::Curve },
        { "curve to straight", Kind::Curve, Kind::Straight },
        { "straight to straight", Kind::Straight, Kind::Straight },
        { "curve to curve", Kind::Curve, Kind::Curve },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorphShapeBuilder builder;
        // Coordinates in twips. Both forms share one line style and begin at different points.
        builder.start().select(0, 0, builder.addLine(Line(1, black), Line(1, black))).moveToTwips(0, 0);
        builder.end().moveToTwips(1000, 0);
        // Straight: (0, 0) to (400, 200) and (1000, 0) to (1000, 600).
        if (c.start == Kind::Straight)
            builder.start().lineToTwips(400, 200);
        else
            builder.start().curveToTwips(0, 300, 400, 200);
        if (c.end == Kind::Straight)
            builder.end().lineToTwips(1000, 600);
        else
            builder.end().curveToTwips(1300, 300, 1000, 600);
        auto morph = readMorph(builder);
        ASSERT_TRUE(morph);
        ASSERT_EQ(morph->edges.size(), 1u);
        const MorphEdge& edge = morph->edges[0];
        // If either form curves, both are stored curved; two straight edges stay straight.
        const bool anyCurve = c.start == Kind::Curve || c.end == Kind::Curve;
        EXPECT_EQ(edge.start.curved, anyCurve);
        EXPECT_EQ(edge.end.curved, anyCurve);
        if (!anyCurve)
            continue;
        // A straight partner gets its own midpoint as control: (0,0)-(400,200) gives (200,100),
        // and (1000,0)-(1000,600) gives (1000,300).
        const std::array<int32_t, 2> startControl = c.start == Kind::Curve ? std::array { 0, 300 } : std::array { 200, 100 };
        const std::array<int32_t, 2> endControl = c.end == Kind::Curve ? std::array { 1300, 300 } : std::array { 1000, 300 };
        EXPECT_EQ((std::array { edge.start.controlX, edge.start.controlY }), startControl);
        EXPECT_EQ((std::array { edge.end.controlX, edge.end.controlY }), endControl);
        EXPECT_EQ((std::array { edge.start.toX, edge.start.toY, edge.end.toX, edge.end.toY }),
            (std::array { 400, 200, 1000, 600 }));
    }
}

TEST(MorphShapeTags, TheOffsetFindsTheEndEdges)
{
    // Bytes between the lists that would read as edge records if the end
    // edges were taken to follow the start edges.
    MorphShapeBuilder builder = squareToSquare();
    // The five bytes sit after the start edges and before the end edges. Only the Offset field
    // leads the reader past them.
    builder.gapBeforeEndEdges(5);
    Movie movie;
    auto morph = readMorph(builder, &movie);
    ASSERT_TRUE(morph);
    // The message is streamed only when the check fails, so front() is never reached on an empty
    // list.
    EXPECT_TRUE(movie.tagErrors.empty()) << movie.tagErrors.front();
    ASSERT_EQ(morph->edges.size(), 4u);
    // The end square starts at 50, 50 pixels, which is 1000 twips, and its fourth edge returns
    // there.
    EXPECT_EQ(morph->edges[0].end.fromX, 1000);
    EXPECT_EQ(morph->edges[3].end.toY, 1000);
}

// A DefineMorphShape body up to its styles, written by hand, for counts that
// promise more than the tag holds.
std::vector<uint8_t> bodyWithStyleBytes(std::initializer_list<uint8_t> styleBytes)
{
    // Character id 1, then the start and end bounds.
    swfbuilder::ByteWriter out;
    out.u16(1);
    out.rect({ 0, 200, 0, 200 });
    out.rect({ 0, 200, 0, 200 });
    // The Offset equals the number of style bytes, so it places the end edges right after them, at
    // the end of the body.
    out.u32(static_cast<uint32_t>(styleBytes.size()));
    for (uint8_t byte : styleBytes)
        out.u8(byte);
    return out.take();
}

TEST(MorphShapeTags, DamagedTagsAreDroppedOrCut)
{
    const std::vector<uint8_t> whole = squareToSquare().tagBody(1);
    MorphShapeBuilder fewerEnd = squareToSquare();
    // Replacing the end form with a move and two edges gives 2 end edges against the start's 4.
    fewerEnd.end() = {};
    fewerEnd.end().moveTo(50, 50).lineTo(70, 50).lineTo(70, 70);
    MorphShapeBuilder moreEnd = squareToSquare();
    // Two extra edges after the square make 6 end edges.
    moreEnd.end().lineTo(0, 0).lineTo(5, 5);
    MorphShapeBuilder offsetPastEnd = squareToSquare();
    // An Offset far past the body; the next builder aims one into the style data.
    offsetPastEnd.offsetOverride(100000);
    MorphShapeBuilder offsetInStyles = squareToSquare();
    offsetInStyles.offsetOverride(3);
    // The end square is 15 bytes: index bit counts, a move, four edges and
    // EndShapeRecord. Cutting 3 leaves three edges; cutting 20 cuts into the
    // start edges, and the Offset then points past the end.

    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        int expectedEdges; // -1: the tag is dropped
        // Text expected in at least one of the movie's tag errors.
        const char* error;
    } cases[] = {
        { "offset past the end", offsetPastEnd.tagBody(1), -1, "end edges offset past end of tag" },
        { "offset inside the styles", offsetInStyles.tagBody(1), -1, "inside the styles" },
        { "fewer end edges", fewerEnd.tagBody(1), 2, "4 start edges but 2 end edges" },
        { "more end edges", moreEnd.tagBody(1), 4, "4 start edges but 6 end edges" },
        { "fill count past the end", bodyWithStyleBytes({ 3, 0x00, 1, 2, 3, 4, 5, 6, 7, 8 }), -1,
            "morph fill style type past end of tag" },
        { "extended fill count past the end", bodyWithStyleBytes({ 0xFF, 0xFF, 0xFF }), -1, "fill style type" },
        { "line count past the end", bodyWithStyleBytes({ 0, 2, 0, 40, 0, 80, 1, 2, 3, 4, 5, 6, 7, 8 }), -1,
            "morph line start width past end of tag" },
        { "unknown fill type", bodyWithStyleBytes({ 1, 0x20 }), -1, "unknown morph fill style type 32" },
        // No styles, no index bits, then a style change with StateNewStyles.
        { "new styles in the start edges", bodyWithStyleBytes({ 0, 0, 0x00, 0x40 }), 0,
            "start edges: new styles in morph edges" },
        { "end edges cut", std::vector<uint8_t>(whole.begin(), whole.end() - 3), 3, "end edges: edge type past end of tag" },
        { "start edges cut", std::vector<uint8_t>(whole.begin(), whole.end() - 20), -1, "offset past end" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every body is read as DefineMorphShape; none of them needs version 2 fields.
        Movie movie = movieWithTag(swfbuilder::tag::DefineMorphShape, c.body);
        auto morph = morphOf(movie, 1);
        // When the expected text is missing, the first recorded error is printed.
        EXPECT_TRUE(hasErrorWith(movie, c.error)) << (movie.tagErrors.empty() ? "" : movie.tagErrors.front());
        // Each error also names the tag.
        EXPECT_TRUE(hasErrorWith(movie, "DefineMorphShape"));
        // Mismatched counts keep the shorter list, 2 of 4 or 4 of 6. A cut in the end edges keeps
        // the 3 read whole, and new styles in the start edges keep the tag with 0 edges. The
        // remaining cases drop the tag.
        if (c.expectedEdges < 0) {
            EXPECT_FALSE(morph);
            continue;
        }
        ASSERT_TRUE(morph);
        EXPECT_EQ(morph->edges.size(), size_t(c.expectedEdges));
    }
}

TEST(MorphShapeTags, EveryCutOfTheTagIsDroppedOrCut)
{
    MorphShapeBuilder builder = squareToSquare();
    // The focal fill makes this a version 2 tag, so the cuts also run through its extra fields and
    // a focal gradient.
    builder.addFill(Fill::focal({ { 0, red }, { 255, blue } }, 0.5), Fill::focal({ { 0, blue }, { 255, red } }, -0.5));
    const std::vector<uint8_t> whole = builder.tagBody(1);
    // Every prefix shorter than the body, the empty one included, must record an error. A morph
    // that survives may lose edges but never gains any.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        Movie movie = movieWithTag(builder.tagCode(), std::vector<uint8_t>(whole.begin(), whole.begin() + length));
        EXPECT_FALSE(movie.tagErrors.empty());
        if (auto morph = morphOf(movie, 1)) {
            EXPECT_LE(morph->edges.size(), 4u);
        }
    }
}

TEST(MorphInterpolation, EveryNumberMovesLinearlyWithTheRatio)
{
    MorphShapeBuilder builder;
    // With the identity at the start, each matrix field moves from 0 or 1 to its end value.
    const Matrix startMatrix { 1, 0, 0, 1, 0, 0 };
    const Matrix endMatrix { 3, 1, -1, 5, 2000, -4000 };
    Fill start = Fill::focal({ { 0, { 0, 0, 0, 0 } }, { 100, red } }, -1, startMatrix);
    Fill end = Fill::focal({ { 200, { 200, 100, 50, 250 } }, { 255, blue } }, 1, endMatrix);
    const uint16_t fill = builder.addFill(start, end);
    const uint16_t line = builder.addLine(Line(1, black), Line(11, { 100, 200, 250, 0 }));
    // Start: a straight edge, then a curve back to the origin. End: a curve, then a straight edge
    // back to -2000, 1000. A straight edge is thus paired with a curve in both directions.
    builder.start().select(0, fill, line).moveToTwips(0, 0).lineToTwips(2000, 0).curveToTwips(2000, 1000, 0, 0);
    builder.end().moveToTwips(-2000, 1000).curveToTwips(-1000, -1000, 4000, 3000).lineToTwips(-2000, 1000);
    auto morph = readMorph(builder);
    ASSERT_TRUE(morph);

    struct Case {
        uint16_t ratio;
        double t;
    } cases[] = { { 0, 0.0 }, { 16384, 16384 / 65535.0 }, { 32768, 32768 / 65535.0 }, { 65535, 1.0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        auto at = [&](double a, double b) { return a + (b - a) * c.t; };
        // Integer fields are rounded to nearest. At ratio 16384 the width is 20 + 200 × 0.2500038
        // ≈ 70.0008, so 70.
        auto whole = [&](double a, double b) { return static_cast<int>(std::lround(at(a, b))); };
        const ShapeDefinition shape = morphShapeAt(*morph, c.ratio);
        EXPECT_EQ(shape.version, 4);
        // Fills, lines and edges all come back in one style group.
        ASSERT_EQ(shape.groups.size(), 1u);
        const ShapeStyleGroup& group = shape.groups[0];
        EXPECT_EQ(shape.bounds.xMin, whole(morph->startBounds.xMin, morph->endBounds.xMin));
        EXPECT_EQ(shape.bounds.yMax, whole(morph->startBounds.yMax, morph->endBounds.yMax));

        ASSERT_EQ(group.fills.size(), 1u);
        const FillStyle& f = group.fills[0];
        EXPECT_EQ(f.type, FillType::FocalRadialGradient);
        EXPECT_NEAR(f.matrix.a, at(1, 3), 1e-9);
        EXPECT_NEAR(f.matrix.b, at(0, 1), 1e-9);
        EXPECT_NEAR(f.matrix.c, at(0, -1), 1e-9);
        EXPECT_NEAR(f.matrix.d, at(1, 5), 1e-9);
        EXPECT_NEAR(f.matrix.tx, at(0, 2000), 1e-9);
        EXPECT_NEAR(f.matrix.ty, at(0, -4000), 1e-9);
        EXPECT_NEAR(f.gradient.focalPoint, at(-1, 1), 1e-9);
        ASSERT_EQ(f.gradient.stops.size(), 2u);
        // Stop ratios are rounded the same way as coordinates.
        EXPECT_EQ(f.gradient.stops[0].ratio, whole(0, 200));
        EXPECT_EQ(f.gradient.stops[1].ratio, whole(100, 255));
        EXPECT_EQ(f.gradient.stops[0].color,
            (Rgba { uint8_t(whole(0, 200)), uint8_t(whole(0, 100)), uint8_t(whole(0, 50)), uint8_t(whole(0, 250)) }));
        // The second stop goes from red to blue: red falls, blue rises, green stays 0 and alpha
        // stays 255.
        EXPECT_EQ(f.gradient.stops[1].color, (Rgba { uint8_t(whole(255, 0)), 0, uint8_t(whole(0, 255)), 255 }));

        ASSERT_EQ(group.lines.size(), 1u);
        // 1 to 11 pixels is 20 to 220 twips.
        EXPECT_EQ(group.lines[0].width, whole(20, 220));
        EXPECT_EQ(group.lines[0].color,
            (Rgba { uint8_t(whole(0, 100)), uint8_t(whole(0, 200)), uint8_t(whole(0, 250)), uint8_t(whole(255, 0)) }));

        // The straight start edge meets a curve: both are curves, and the
        // edges stay joined end to start at every ratio.
        ASSERT_EQ(group.edges.size(), 2u);
        const ShapeEdge& first = group.edges[0];
        const ShapeEdge& second = group.edges[1];
        EXPECT_TRUE(first.curved);
        EXPECT_TRUE(second.curved);
        EXPECT_EQ((std::array { first.fromX, first.fromY }), (std::array { whole(0, -2000), whole(0, 1000) }));
        // The straight start edge (0,0)-(2000,0) gives its midpoint (1000, 0) as control, against
        // the end curve's (-1000, -1000).
        EXPECT_EQ((std::array { first.controlX, first.controlY }), (std::array { whole(1000, -1000), whole(0, -1000) }));
        EXPECT_EQ((std::array { first.toX, first.toY }), (std::array { whole(2000, 4000), whole(0, 3000) }));
        // This equality requires the shared point to be rounded the same way in both edges.
        EXPECT_EQ((std::array { second.fromX, second.fromY }), (std::array { first.toX, first.toY }));
        // Roles swap: the start curve's control (2000, 1000) meets the midpoint (1000, 2000) of
        // the end edge from (4000, 3000) to (-2000, 1000).
        EXPECT_EQ((std::array { second.controlX, second.controlY }), (std::array { whole(2000, 1000), whole(1000, 2000) }));
        // The last edge closes the loop at the first point.
        EXPECT_EQ((std::array { second.toX, second.toY }), (std::array { first.fromX, first.fromY }));
        // Style indices come from the start form's select.
        EXPECT_EQ(first.fill1, fill);
        EXPECT_EQ(first.line, line);
    }
}

} // namespace
} // namespace swf::test
