/*
 * Reads DefineText and DefineText2 bodies written by the text builder, inside movies that define
 * their fonts first. The tests check that records inherit font, colour, height and y from the
 * record before, and that pen x follows glyph advances. They also check that wide fields and a
 * 255-glyph record read back, and that damaged bodies are either dropped or kept in part with an
 * error naming the tag.
 */
#include "ReadHelpers.h"
#include "TestGlyphs.h"

namespace swf::test {
namespace {

using swfbuilder::FontBuilder;
using swfbuilder::MovieBuilder;
using swfbuilder::TextBuilder;
namespace tag = swfbuilder::tag;

// Fonts 1 and 2 with two glyphs each, then the text as id 10.
Movie movieWithText(const TextBuilder& text)
{
    // Both fonts get a box at glyph 0 and an L at glyph 1, with advances 600 and 800.
    FontBuilder font;
    font.glyph('a', boxGlyph(0, -1024, 512, 0), 600).glyph('b', lGlyph(), 800);
    MovieBuilder movie;
    movie.rawTag(font.tagCode(), font.tagBody(1)).rawTag(font.tagCode(), font.tagBody(2));
    movie.rawTag(text.tagCode(), text.tagBody(10));
    return readOk(movie.build());
}

TEST(TextTags, RecordsCarryTheirStyleOver)
{
    // Font, colour, height and baseline carry over to the next record; its
    // pen starts where the previous one ended unless it has an x offset.
    // DefineText keeps colours opaque, DefineText2 reads their alpha.
    struct Case {
        bool alpha;
        Rgba written;
        Rgba expected;
        int version;
    } cases[] = {
        { false, { 10, 20, 30, 255 }, { 10, 20, 30, 255 }, 1 },
        { true, { 10, 20, 30, 128 }, { 10, 20, 30, 128 }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TextBuilder text;
        text.alpha(c.alpha).bounds({ -20, 4000, -400, 100 }).matrix({ 1, 0, 0, 1, 100, 200 });
        // Font 1 at height 240 with the pen at (-10, 300); the next record sets no style and
        // inherits all of it.
        text.record().font(1, 240).color(c.written).x(-10).y(300).glyph(0, 150).glyph(1, 200);
        text.record().glyph(1, -30).glyph(0, 7);
        text.record().font(2, 480).y(900).glyph(0, 100);
        text.record().color({ 1, 2, 3, 255 }).x(1000).glyph(1, 0);
        const Movie movie = movieWithText(text);
        EXPECT_TRUE(movie.tagErrors.empty()) << movie.tagErrors.front();
        auto read = textOf(movie, 10);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->id, 10);
        EXPECT_EQ(read->version, c.version);
        EXPECT_EQ(read->bounds, (Rect { -20, 4000, -400, 100 }));
        EXPECT_EQ(read->matrix, (Matrix { 1, 0, 0, 1, 100, 200 }));
        ASSERT_EQ(read->records.size(), 4u);

        struct Expected {
            uint16_t fontId;
            Rgba color;
            uint16_t height;
            int32_t x, y;
            std::vector<std::pair<uint32_t, int32_t>> glyphs;
        } expected[] = {
            { 1, c.expected, 240, -10, 300, { { 0, 150 }, { 1, 200 } } },
            { 1, c.expected, 240, 340, 300, { { 1, -30 }, { 0, 7 } } },
            { 2, c.expected, 480, 317, 900, { { 0, 100 } } },
            { 2, { 1, 2, 3, 255 }, 480, 1000, 900, { { 1, 0 } } },
        };
        // Pen x comes from the advances: -10 + 150 + 200 = 340 for record 2, then 340 - 30 + 7 =
        // 317 for record 3, while record 4's x offset sets 1000.
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const TextRecord& record = read->records[i];
            EXPECT_EQ(record.fontId, expected[i].fontId);
            EXPECT_EQ(record.font, fontOf(movie, expected[i].fontId)); // the font in the dictionary
            EXPECT_EQ(record.color, expected[i].color);
            EXPECT_EQ(record.height, expected[i].height);
            EXPECT_EQ(record.x, expected[i].x);
            EXPECT_EQ(record.y, expected[i].y);
            std::vector<std::pair<uint32_t, int32_t>> glyphs;
            for (const TextGlyph& glyph : record.glyphs)
                glyphs.emplace_back(glyph.index, glyph.advance);
            EXPECT_EQ(glyphs, expected[i].glyphs);
        }
    }
}

TEST(TextTags, WideGlyphFieldsAndLongRecords)
{
    // Field widths as a writer may choose them, wider than needed, and a
    // record of the most glyphs one holds.
    TextBuilder text;
    // Both the glyph index and the advance get 32 bits, although 1 and 18 bits would hold these
    // values.
    text.fieldBits(32, 32).record().font(1, 200).x(0).y(0);
    for (int i = 0; i < 255; ++i)
        text.glyph(i % 2, i % 2 ? -100000 : 100000);
    const Movie movie = movieWithText(text);
    EXPECT_TRUE(movie.tagErrors.empty()) << movie.tagErrors.front();
    auto read = textOf(movie, 10);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->records.size(), 1u);
    ASSERT_EQ(read->records[0].glyphs.size(), 255u);
    // Odd glyphs have index 1 and advance -100000, even ones index 0 and advance 100000; 253 is
    // odd and 254 is even.
    EXPECT_EQ(read->records[0].glyphs[253].index, 1u);
    EXPECT_EQ(read->records[0].glyphs[253].advance, -100000);
    EXPECT_EQ(read->records[0].glyphs[254].advance, 100000);
}

TEST(TextTags, DamagedTexts)
{
    auto shapeAsFont = [] {
        TextBuilder text;
        text.record().font(5, 200).glyph(0, 10);
        return text;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        bool defined;
        size_t records;
        std::vector<bool> resolved; // whether each record found its font
        const char* error;
    };
    TextBuilder missing;
    missing.record().font(7, 200).glyph(0, 10).record().font(1, 200).glyph(1, 10);
    TextBuilder beyond;
    beyond.record().font(1, 200).glyph(2, 100).glyph(60000, 100).glyph(1, 100);
    TextBuilder two;
    two.record().font(1, 200).x(0).y(0).glyph(0, 10).glyph(1, 10).record().color({ 1, 1, 1 }).glyph(0, 10);
    std::vector<uint8_t> cutInSecond = two.tagBody(10);
    // Dropping the last three bytes cuts into the second record.
    cutInSecond.resize(cutInSecond.size() - 3);
    std::vector<uint8_t> noEnd = two.tagBody(10);
    // Dropping the last byte removes only the end of the records.
    noEnd.pop_back();
    // With an empty RECT and an identity MATRIX of one byte each, GlyphBits
    // is the fifth byte.
    std::vector<uint8_t> wideFields = two.tagBody(10);
    // A GlyphBits of 40 is over 32 and must drop the whole text.
    wideFields.at(4) = 40;
    const Case cases[] = {
        { "a font that does not exist", missing.tagBody(10), true, 2, { false, true },
            "DefineText: font 7 not defined" },
        { "a font id naming a shape", shapeAsFont().tagBody(10), true, 1, { false }, "font 5 not defined" },
        { "glyph indices beyond the font are kept", beyond.tagBody(10), true, 1, { true }, nullptr },
        { "cut inside the second record", cutInSecond, true, 1, { true }, "DefineText: text record" },
        { "no end of records", noEnd, true, 2, { true, true }, "DefineText: text records past end of tag" },
        { "cut inside the header", std::vector<uint8_t>(cutInSecond.begin(), cutInSecond.begin() + 3), false, 0, {},
            "DefineText: text matrix past end of tag" },
        { "glyph index field over 32 bits", wideFields, false, 0, {}, "DefineText: glyph field widths over 32 bits" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontBuilder font;
        font.glyph('a', boxGlyph(0, -1024, 512, 0), 600).glyph('b', lGlyph(), 800);
        MovieBuilder movie;
        movie.rawTag(font.tagCode(), font.tagBody(1));
        // Shape 5 gives id 5 a character that is not a font.
        movie.defineShape(5, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 1, 1, {}));
        movie.rawTag(tag::DefineText, c.body);
        const Movie read = readOk(movie.build());
        if (c.error)
            EXPECT_TRUE(hasErrorWith(read, c.error)) << (read.tagErrors.empty() ? "" : read.tagErrors.front());
        else
            EXPECT_TRUE(read.tagErrors.empty()) << read.tagErrors.front();
        auto text = textOf(read, 10);
        // Damage in the header or in the field widths drops the text, while damage in the records
        // keeps the records read before it.
        ASSERT_EQ(bool(text), c.defined);
        if (!text)
            continue;
        ASSERT_EQ(text->records.size(), c.records);
        for (size_t i = 0; i < c.records; ++i)
            EXPECT_EQ(bool(text->records[i].font), c.resolved[i]) << i;
    }
    // Glyph indices beyond the font read as written: drawing skips them.
    const Movie read = movieWithText(beyond);
    auto text = textOf(read, 10);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->records.at(0).glyphs.at(1).index, 60000u);
}

} // namespace
} // namespace swf::test
