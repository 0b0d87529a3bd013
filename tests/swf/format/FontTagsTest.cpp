/*
 * Checks that each font tag form reads back exactly as FontBuilder wrote it. The forms are
 * DefineFont completed by DefineFontInfo or DefineFontInfo2, DefineFont2 with layout and kerning,
 * DefineFont3 with finer coordinates, DefineFontName with its extra strings, and fonts with no
 * glyphs. Each glyph outline is compared edge by edge with the same ShapeBuilder read as a
 * DefineShape. Glyph codes are compared as a list in glyph order. Expected names and codes depend
 * on the movie version and on whether the codes are wide.
 */
#include "ReadHelpers.h"
#include "TestGlyphs.h"

namespace swf::test {
namespace {

using swfbuilder::FontBuilder;
using swfbuilder::MovieBuilder;
using swfbuilder::ShapeBuilder;

// The edges a glyph outline reads back as, through a DefineShape of the
// same records: glyphs and shapes share one record reader.
std::vector<ShapeEdge> edgesOf(const ShapeBuilder& glyph)
{
    // Only the first fill group's edges are taken. A shape that fails to read gives an empty list,
    // so the comparison then fails on its size check.
    auto shape = readShape(glyph);
    return shape ? shape->groups.at(0).edges : std::vector<ShapeEdge> {};
}

void expectSameEdges(const std::vector<ShapeEdge>& actual, const std::vector<ShapeEdge>& expected)
{
    // Sizes are asserted first so the indexed comparisons below stay in range.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].fromX, expected[i].fromX);
        EXPECT_EQ(actual[i].fromY, expected[i].fromY);
        EXPECT_EQ(actual[i].toX, expected[i].toX);
        EXPECT_EQ(actual[i].toY, expected[i].toY);
        EXPECT_EQ(actual[i].curved, expected[i].curved);
        EXPECT_EQ(actual[i].controlX, expected[i].controlX);
        EXPECT_EQ(actual[i].controlY, expected[i].controlY);
        // The one implied fill style; glyphs have no lines.
        EXPECT_EQ(actual[i].fill0 + actual[i].fill1, 1);
        EXPECT_EQ(actual[i].line, 0);
    }
}

// Lists each glyph's code in glyph order, for comparison against a whole expected vector.
std::vector<char32_t> codesOf(const FontDefinition& font)
{
    std::vector<char32_t> codes;
    for (const Glyph& glyph : font.glyphs)
        codes.push_back(glyph.code);
    return codes;
}

TEST(FontTags, DefineFontGlyphsCompletedByFontInfo)
{
    // Names and codes follow the movie's version: Windows-1251 bytes before
    // SWF 6, UTF-8 names and UCS-2 codes from 6 on.
    struct Case {
        const char* what;
        uint8_t movieVersion;
        // 1 writes DefineFontInfo, 2 writes DefineFontInfo2.
        int infoVersion;
        bool wideCodes;
        std::string storedName;
        std::vector<uint16_t> storedCodes;
        std::string name;
        std::vector<char32_t> codes;
        uint8_t language;
    } cases[] = {
        { "DefineFontInfo, narrow Windows-1251 codes in SWF 5", 5, 1, false, "\xC0\xF0\xE8\xE0\xEB",
            { 0xC0, 0xE1, 'A' }, "Ариал", { U'А', U'б', U'A' }, 0 },
        { "DefineFontInfo, name with a NUL counted in", 5, 1, false, std::string("Arial\0", 6), { 'x', 'y', 0xA8 },
            "Arial", { U'x', U'y', U'Ё' }, 0 },
        { "DefineFontInfo2, UCS-2 codes and UTF-8 name in SWF 6", 6, 2, true, "Ариал", { 0x0410, 0x0431, 'A' },
            "Ариал", { U'А', U'б', U'A' }, 1 },
        { "DefineFontInfo in SWF 8, narrow codes are Latin-1", 8, 1, false, "Arial", { 0xC0, 'b', 'c' }, "Arial",
            { U'À', U'b', U'c' }, 0 },
    };
    const std::vector<ShapeBuilder> outlines = { boxGlyph(0, -1024, 512, 0), lGlyph(), ringGlyph() };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontBuilder font;
        // Italic is set only in the DefineFontInfo cases, so both values are read back.
        font.name(c.storedName).wideCodes(c.wideCodes).bold(true).italic(c.infoVersion == 1).smallText(true);
        // The ANSI flag is set exactly when codes are narrow.
        font.language(c.language).ansi(!c.wideCodes);
        for (size_t i = 0; i < outlines.size(); ++i)
            font.glyph(c.storedCodes[i], outlines[i], 600);
        MovieBuilder movie;
        movie.version(c.movieVersion);
        movie.rawTag(swfbuilder::tag::DefineFont, font.defineFontBody(7));
        movie.rawTag(c.infoVersion == 2 ? swfbuilder::tag::DefineFontInfo2 : swfbuilder::tag::DefineFontInfo,
            font.fontInfoBody(7, c.infoVersion));
        const Movie read = readOk(movie.build());
        EXPECT_TRUE(read.tagErrors.empty()) << read.tagErrors.front();
        auto defined = fontOf(read, 7);
        ASSERT_TRUE(defined);
        EXPECT_EQ(defined->id, 7);
        // DefineFont reads as version 1 with a 1024 EM square. It carries no layout block.
        EXPECT_EQ(defined->version, 1);
        EXPECT_EQ(defined->emSquare, 1024);
        EXPECT_EQ(defined->name, c.name);
        EXPECT_TRUE(defined->bold);
        EXPECT_EQ(defined->italic, c.infoVersion == 1);
        EXPECT_TRUE(defined->smallText);
        EXPECT_EQ(defined->ansi, !c.wideCodes);
        EXPECT_EQ(defined->wideCodes, c.wideCodes);
        EXPECT_EQ(defined->language, c.language);
        EXPECT_FALSE(defined->layout);
        // The expected codes are the stored codes after the version-dependent conversion the
        // test's comment describes.
        EXPECT_EQ(codesOf(*defined), c.codes);
        ASSERT_EQ(defined->glyphs.size(), outlines.size());
        for (size_t i = 0; i < outlines.size(); ++i) {
            SCOPED_TRACE(i);
            expectSameEdges(defined->glyphs[i].edges, edgesOf(outlines[i]));
        }
    }
}

TEST(FontTags, DefineFont2LayoutAndKerning)
{
    struct Case {
        const char* what;
        uint8_t movieVersion;
        bool wideCodes;
        std::vector<uint16_t> storedCodes;
        uint16_t kernLeft, kernRight;
        std::vector<char32_t> codes;
        char32_t left, right;
    } cases[] = {
        { "wide codes in SWF 8", 8, true, { 0x0416, 'L', 'o' }, 0x0416, 'o', { U'Ж', U'L', U'o' }, U'Ж', U'o' },
        { "narrow Windows-1251 codes in SWF 5", 5, false, { 0xC6, 'L', 'o' }, 0xC6, 'o', { U'Ж', U'L', U'o' }, U'Ж',
            U'o' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontBuilder font;
        // Layout takes ascent 900, descent 200 and leading 50, which come back in that order
        // below.
        font.name("Sans").bold(true).language(2).wideCodes(c.wideCodes).layout(900, 200, 50);
        font.glyph(c.storedCodes[0], boxGlyph(0, -700, 600, 0), 700)
            .glyph(c.storedCodes[1], lGlyph(), 800)
            .glyph(c.storedCodes[2], ringGlyph(), -5);
        // The second pair kerns one glyph against itself by 33. This checks that duplicate codes
        // within a pair are kept.
        font.kerning(c.kernLeft, c.kernRight, -120).kerning(c.storedCodes[1], c.storedCodes[1], 33);
        MovieBuilder movie;
        movie.version(c.movieVersion).rawTag(font.tagCode(), font.tagBody(3));
        const Movie read = readOk(movie.build());
        EXPECT_TRUE(read.tagErrors.empty()) << read.tagErrors.front();
        auto defined = fontOf(read, 3);
        ASSERT_TRUE(defined);
        // Version 2 and the 1024 EM square apply whatever the movie version is.
        EXPECT_EQ(defined->version, 2);
        EXPECT_EQ(defined->emSquare, 1024);
        EXPECT_EQ(defined->name, "Sans");
        EXPECT_TRUE(defined->bold);
        EXPECT_FALSE(defined->italic);
        EXPECT_EQ(defined->language, 2);
        EXPECT_EQ(codesOf(*defined), c.codes);
        ASSERT_TRUE(defined->layout);
        const FontLayout& layout = *defined->layout;
        EXPECT_EQ(layout.ascent, 900);
        EXPECT_EQ(layout.descent, 200);
        EXPECT_EQ(layout.leading, 50);
        EXPECT_EQ(layout.advances, (std::vector<int16_t> { 700, 800, -5 }));
        ASSERT_EQ(layout.bounds.size(), 3u);
        // The box glyph spans 0 to 600 across and -700 to 0 down, and its bounds read back as Rect
        // { 0, 600, -700, 0 }.
        EXPECT_EQ(layout.bounds[0], (Rect { 0, 600, -700, 0 }));
        EXPECT_EQ(layout.bounds[1], (Rect { 0, 768, -1024, 0 }));
        ASSERT_EQ(layout.kerning.size(), 2u);
        // Both cases expect the same left character, so kerning codes are converted the same way
        // as glyph codes.
        EXPECT_EQ(layout.kerning[0].left, c.left);
        EXPECT_EQ(layout.kerning[0].right, c.right);
        EXPECT_EQ(layout.kerning[0].adjustment, -120);
        EXPECT_EQ(layout.kerning[1].left, U'L');
        EXPECT_EQ(layout.kerning[1].adjustment, 33);
        expectSameEdges(defined->glyphs.at(2).edges, edgesOf(ringGlyph()));
    }
}

TEST(FontTags, DefineFont3GlyphsAreTwentyTimesFiner)
{
    // UI16 and UI32 offsets read alike; DefineFont3 keeps its glyph
    // coordinates as stored and says so with its EM square.
    struct Case {
        // Selects the tag: 2 for DefineFont2, 3 for DefineFont3.
        int version;
        bool wideOffsets;
        int32_t unit;
        double emSquare;
    } cases[] = { { 2, false, 1, 1024 }, { 2, true, 1, 1024 }, { 3, false, 20, 20480 }, { 3, true, 20, 20480 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "DefineFont" << c.version << (c.wideOffsets ? " wide offsets" : ""));
        FontBuilder font;
        font.version(c.version).wideOffsets(c.wideOffsets).name("F");
        // Both glyphs are built at the case's unit, so the expected edges scale with it.
        font.glyph('a', lGlyph(c.unit), 800).glyph('b', ringGlyph(c.unit), 1100);
        MovieBuilder movie;
        movie.rawTag(font.tagCode(), font.tagBody(1));
        const Movie read = readOk(movie.build());
        EXPECT_TRUE(read.tagErrors.empty()) << read.tagErrors.front();
        auto defined = fontOf(read, 1);
        ASSERT_TRUE(defined);
        EXPECT_EQ(defined->version, c.version);
        EXPECT_EQ(defined->emSquare, c.emSquare);
        EXPECT_FALSE(defined->layout);
        EXPECT_EQ(codesOf(*defined), (std::vector<char32_t> { U'a', U'b' }));
        ASSERT_EQ(defined->glyphs.size(), 2u);
        expectSameEdges(defined->glyphs[0].edges, edgesOf(lGlyph(c.unit)));
        expectSameEdges(defined->glyphs[1].edges, edgesOf(ringGlyph(c.unit)));
        // The first edge starts at -1024 × unit, for example -20480 in DefineFont3. The
        // coordinates are kept as stored, not divided down.
        EXPECT_EQ(defined->glyphs[0].edges.at(0).fromY, -1024 * c.unit);
    }
}

TEST(FontTags, DefineFontNameAddsDisplayNameAndCopyright)
{
    FontBuilder font;
    font.version(3).name("MyriadPro-Bold").glyph('a', lGlyph(20), 800);
    MovieBuilder movie;
    movie.rawTag(font.tagCode(), font.tagBody(4));
    movie.rawTag(swfbuilder::tag::DefineFontName, swfbuilder::fontNameBody(4, "Myriad Pro Полужирный", "© Adobe"));
    const Movie read = readOk(movie.build());
    EXPECT_TRUE(read.tagErrors.empty()) << read.tagErrors.front();
    auto defined = fontOf(read, 4);
    ASSERT_TRUE(defined);
    EXPECT_EQ(defined->name, "MyriadPro-Bold");
    EXPECT_EQ(defined->displayName, "Myriad Pro Полужирный");
    EXPECT_EQ(defined->copyright, "© Adobe");
    EXPECT_EQ(defined->glyphs.size(), 1u); // the rest of the font is kept
}

TEST(FontTags, AFontWithoutGlyphs)
{
    // Device fonts are embedded with a name and no glyphs; DefineFont2 may
    // then leave out CodeTableOffset, DefineFont the whole offset table.
    FontBuilder font;
    font.name("_sans");
    // A zero-glyph DefineFont2 with its last two bytes dropped, which is the CodeTableOffset here.
    std::vector<uint8_t> withoutCodeTableOffset = font.tagBody(2);
    withoutCodeTableOffset.resize(withoutCodeTableOffset.size() - 2);
    MovieBuilder movie;
    movie.rawTag(swfbuilder::tag::DefineFont2, font.tagBody(1));
    movie.rawTag(swfbuilder::tag::DefineFont2, withoutCodeTableOffset);
    // A body that is only font id 3 in little-endian, with no offset table at all.
    movie.rawTag(swfbuilder::tag::DefineFont, { 3, 0 });
    const Movie read = readOk(movie.build());
    EXPECT_TRUE(read.tagErrors.empty()) << read.tagErrors.front();
    // All three forms must define a font with no glyphs and record no tag errors.
    for (uint16_t id : { 1, 2, 3 }) {
        SCOPED_TRACE(id);
        auto defined = fontOf(read, id);
        ASSERT_TRUE(defined);
        EXPECT_TRUE(defined->glyphs.empty());
    }
    // The shortened DefineFont2 still keeps its name.
    EXPECT_EQ(fontOf(read, 2)->name, "_sans");
}

} // namespace
} // namespace swf::test
