// Static text read from movies written by the SWF builder, drawn with its
// embedded fonts: glyph cells must be lit where the glyphs are and not in
// the gaps between them.
#include "RenderTestScenes.h"

#include "swf/format/MovieReader.h"
#include "swf/movie/StaticTextObject.h"
#include "tests/swf/format/TestGlyphs.h"
#include "tools/swfbuilder/SwfBuilder.h"

using namespace rendertest;
using swf::test::boxGlyph;
using swf::test::lGlyph;
using swf::test::ringGlyph;
using swfbuilder::FontBuilder;
using swfbuilder::TextBuilder;

namespace {

// Glyph indices of the test fonts.
constexpr uint32_t box = 0, ell = 1, ring = 2;
// Font 1 is a DefineFont2, font 2 the same outlines as a DefineFont3.
constexpr uint16_t font2 = 1, font3 = 2;

FontBuilder testFont(int version)
{
    const int32_t unit = version == 3 ? 20 : 1;
    FontBuilder font;
    font.version(version)
        .glyph('a', boxGlyph(0, -1024, 512, 0, unit), 0)
        .glyph('L', lGlyph(unit), 0)
        .glyph('o', ringGlyph(unit), 0);
    return font;
}

// A movie of the two fonts and the texts (ids 10, 11, ...), read back; the
// texts stay alive with it.
struct LoadedTexts {
    swf::Movie movie;
    std::vector<std::shared_ptr<const swf::TextDefinition>> texts;
};

LoadedTexts load(const std::vector<TextBuilder>& texts)
{
    swfbuilder::MovieBuilder builder;
    for (int version : { 2, 3 }) {
        const FontBuilder font = testFont(version);
        builder.rawTag(font.tagCode(), font.tagBody(version == 2 ? font2 : font3));
    }
    for (size_t i = 0; i < texts.size(); ++i)
        builder.rawTag(texts[i].tagCode(), texts[i].tagBody(uint16_t(10 + i)));
    LoadedTexts loaded;
    auto read = swf::readMovie(builder.build());
    EXPECT_TRUE(read.ok());
    if (!read.ok())
        return loaded;
    loaded.movie = std::move(*read);
    EXPECT_TRUE(loaded.movie.tagErrors.empty()) << loaded.movie.tagErrors.front();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto& character = loaded.movie.dictionary.at(uint16_t(10 + i));
        loaded.texts.push_back(std::get<std::shared_ptr<const swf::TextDefinition>>(character));
    }
    return loaded;
}

swf::StaticTextObject& placeText(swf::DisplayList& list, uint16_t depth,
    std::shared_ptr<const swf::TextDefinition> text, const swf::Matrix& matrix = {})
{
    return placeObject<swf::StaticTextObject>(list, depth, std::move(text), matrix);
}

// One record: `count` box glyphs 20 pixels high (10 wide) every 15
// pixels, the first at (10, baseline 30).
TextBuilder boxRow(int count, swf::Rgba color = red)
{
    TextBuilder text;
    text.record().font(font2, twips(20)).color(color).x(twips(10)).y(twips(30));
    for (int i = 0; i < count; ++i)
        text.glyph(box, twips(15));
    return text;
}

TEST(StaticText, GlyphsLightTheirCellsAndNotTheGaps)
{
    const LoadedTexts loaded = load({ boxRow(4) });
    swf::DisplayList root;
    placeText(root, 1, loaded.texts.at(0));
    const QImage image = render(root);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int left = 10 + 15 * i;
        EXPECT_TRUE(pixelIs(image, left + 1, 11, red)); // top left of the box
        EXPECT_TRUE(pixelIs(image, left + 8, 28, red)); // bottom right
        EXPECT_TRUE(pixelIs(image, left + 12, 20, white)); // the gap after it
        EXPECT_TRUE(pixelIs(image, left + 5, 8, white)); // above the cap height
        EXPECT_TRUE(pixelIs(image, left + 5, 32, white)); // below the baseline
    }
    EXPECT_TRUE(pixelIs(image, 8, 20, white)); // before the pen's start
    EXPECT_TRUE(pixelIs(image, 72, 20, white)); // after the last glyph
}

TEST(StaticText, HeightScalesTheEmSquare)
{
    // A box glyph half an EM wide and one EM high, baseline at 80.
    for (const int height : { 8, 20, 64 }) {
        SCOPED_TRACE(height);
        TextBuilder text;
        text.record().font(font2, twips(height)).color(blue).x(twips(10)).y(twips(80)).glyph(box, 0);
        const LoadedTexts loaded = load({ text });
        swf::DisplayList root;
        placeText(root, 1, loaded.texts.at(0));
        const QImage image = render(root);
        const int top = 80 - height, right = 10 + height / 2;
        EXPECT_TRUE(pixelIs(image, 11, top + 1, blue));
        EXPECT_TRUE(pixelIs(image, right - 2, 78, blue));
        EXPECT_TRUE(pixelIs(image, right + 2, 78, white));
        EXPECT_TRUE(pixelIs(image, 11, top - 2, white));
    }
}

TEST(StaticText, OutlinesWithHolesAndConcaveCorners)
{
    // 40-pixel glyphs: an L at 10, a ring at 50, baseline at 60.
    TextBuilder text;
    text.record().font(font2, twips(40)).color(black).x(twips(10)).y(twips(60)).glyph(ell, twips(40)).glyph(ring, 0);
    const LoadedTexts loaded = load({ text });
    swf::DisplayList root;
    placeText(root, 1, loaded.texts.at(0));
    const QImage image = render(root);
    EXPECT_TRUE(pixelIs(image, 14, 25, black)); // the L's stem
    EXPECT_TRUE(pixelIs(image, 35, 57, black)); // its foot
    EXPECT_TRUE(pixelIs(image, 35, 30, white)); // the corner it encloses
    EXPECT_TRUE(pixelIs(image, 55, 40, black)); // the ring's left side
    EXPECT_TRUE(pixelIs(image, 70, 40, white)); // its hole
    EXPECT_TRUE(pixelIs(image, 70, 25, black)); // above the hole
    EXPECT_TRUE(pixelIs(image, 52, 23, white)); // outside its curved corner
}

TEST(StaticText, DefineFont3DrawsLikeDefineFont2)
{
    auto row = [](uint16_t font) {
        TextBuilder text;
        text.record().font(font, twips(30)).color(black).x(twips(5)).y(twips(40));
        text.glyph(ell, twips(25)).glyph(ring, twips(32)).glyph(box, 0);
        return text;
    };
    const LoadedTexts loaded = load({ row(font2), row(font3) });
    swf::DisplayList two, three;
    placeText(two, 1, loaded.texts.at(0));
    placeText(three, 1, loaded.texts.at(1));
    const QImage fromFont2 = render(two), fromFont3 = render(three);
    int lit = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QColor c = fromFont2.pixelColor(x, y);
            lit += c.red() < 128;
            ASSERT_TRUE(pixelIs(fromFont3, x, y, { uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), 255 }, 8))
                << x << ", " << y;
        }
    }
    EXPECT_GT(lit, 500); // the glyphs were drawn at all
}

TEST(StaticText, ColourPerRecordUnderTheColourTransform)
{
    struct Case {
        const char* what;
        swf::ColorTransform transform;
        swf::Rgba first, second;
    } cases[] = {
        { "no transform", {}, red, blue },
        { "red halved, green added", { 0.5, 1, 1, 1, 0, 255, 0, 0 }, { 128, 255, 0, 255 }, { 0, 255, 255, 255 } },
        { "half transparent", { 1, 1, 1, 0.5, 0, 0, 0, 0 }, { 255, 127, 127, 255 }, { 127, 127, 255, 255 } },
    };
    TextBuilder text;
    text.record().font(font2, twips(20)).color(red).x(twips(10)).y(twips(30)).glyph(box, twips(15));
    text.record().color(blue).glyph(box, twips(15));
    const LoadedTexts loaded = load({ text });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        swf::DisplayList root;
        placeText(root, 1, loaded.texts.at(0)).colorTransform = c.transform;
        const QImage image = render(root);
        EXPECT_TRUE(pixelIs(image, 15, 20, c.first, 3));
        EXPECT_TRUE(pixelIs(image, 30, 20, c.second, 3)); // the second record starts where the first ended
        EXPECT_TRUE(pixelIs(image, 22, 20, white));
    }
}

TEST(StaticText, GlyphsBeyondTheFontAreSkippedButAdvance)
{
    TextBuilder text;
    text.record().font(font2, twips(20)).color(red).x(twips(10)).y(twips(30));
    text.glyph(box, twips(15)).glyph(7, twips(15)).glyph(60000, twips(15)).glyph(box, 0);
    const LoadedTexts loaded = load({ text });
    swf::DisplayList root;
    placeText(root, 1, loaded.texts.at(0));
    const QImage image = render(root);
    EXPECT_TRUE(pixelIs(image, 15, 20, red));
    EXPECT_TRUE(pixelIs(image, 30, 20, white));
    EXPECT_TRUE(pixelIs(image, 45, 20, white));
    EXPECT_TRUE(pixelIs(image, 60, 20, red));
}

TEST(StaticText, TextMatrixThenObjectMatrix)
{
    // The text matrix moves the box row 20 pixels right inside the text; the
    // object doubles it and moves it 40 pixels left, so that the first two
    // glyphs are off the target and the rest must still be drawn.
    TextBuilder text = boxRow(6);
    text.matrix({ 1, 0, 0, 1, double(twips(20)), 0 });
    const LoadedTexts loaded = load({ text });
    swf::DisplayList root;
    placeText(root, 1, loaded.texts.at(0), { 2, 0, 0, 2, double(twips(-100)), 0 });
    const QImage image = render(root, { 150, 100 });
    // Glyph i spans x = 2 * (30 + 15 i) - 100 .. + 20, y = 20 .. 60.
    for (int i = 2; i < 6; ++i) {
        SCOPED_TRACE(i);
        const int left = 2 * (30 + 15 * i) - 100;
        EXPECT_TRUE(pixelIs(image, left + 2, 22, red));
        EXPECT_TRUE(pixelIs(image, left + 18, 58, red));
        EXPECT_TRUE(pixelIs(image, left + 25, 40, white));
        EXPECT_TRUE(pixelIs(image, left + 10, 62, white));
    }
}

TEST(StaticText, AntiAliasedExceptAtLowQuality)
{
    // A box edge through the middle of pixel column 10.
    TextBuilder text;
    text.record().font(font2, twips(20)).color(black).x(twips(10.5)).y(twips(30)).glyph(box, 0);
    const LoadedTexts loaded = load({ text });
    swf::DisplayList root;
    placeText(root, 1, loaded.texts.at(0));
    for (const swf::Quality quality : { swf::Quality::Low, swf::Quality::Medium, swf::Quality::High }) {
        SCOPED_TRACE(int(quality));
        swf::RenderScene scene = sceneOf(root);
        scene.quality = quality;
        const int edge = render(scene).pixelColor(10, 20).red();
        if (quality == swf::Quality::Low)
            EXPECT_TRUE(edge == 0 || edge == 255) << edge;
        else
            EXPECT_TRUE(edge > 60 && edge < 195) << edge;
    }
}

TEST(StaticText, TextAsAMaskLetsThroughItsGlyphsOnly)
{
    const LoadedTexts loaded = load({ boxRow(3) });
    swf::DisplayList root;
    placeText(root, 1, loaded.texts.at(0)).clipDepth = 2;
    placeShape(root, 2, filledRectangle(0, 0, 100, 100, solid(green)));
    placeShape(root, 3, filledRectangle(0, 90, 100, 10, solid(blue))); // above the mask's reach
    const QImage image = render(root);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int left = 10 + 15 * i;
        EXPECT_TRUE(pixelIs(image, left + 5, 20, green));
        EXPECT_TRUE(pixelIs(image, left + 12, 20, white));
        EXPECT_TRUE(pixelIs(image, left + 5, 35, white));
    }
    EXPECT_TRUE(pixelIs(image, 50, 95, blue));
}

} // namespace
