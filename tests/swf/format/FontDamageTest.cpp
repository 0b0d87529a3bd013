/*
 * Tests the font tag readers against damaged input. A three-glyph DefineFont2 is built, then
 * chosen offsets are overwritten or the body is cut at chosen points. The movie must still define
 * the font, keeping the undamaged glyphs, codes and layout, and record an error naming the damage.
 * The helpers find the offset table and code table by fixed byte positions, which hold only for
 * the font threeGlyphs builds. Older DefineFont, DefineFontInfo and DefineFontName tags are
 * checked against missing fonts and short tables. A seeded loop of random byte changes checks that
 * glyph and layout counts stay bounded and consistent.
 */
#include "ReadHelpers.h"
#include "TestGlyphs.h"

#include <functional>
#include <random>

namespace swf::test {
namespace {

using swfbuilder::FontBuilder;
using swfbuilder::MovieBuilder;
namespace tag = swfbuilder::tag;

// Joins every tag error, one per line, so a failed expectation prints all of them.
std::string errorsOf(const Movie& movie)
{
    std::string all;
    for (const std::string& error : movie.tagErrors)
        all += error + "\n";
    return all;
}

// Three glyphs, wide codes, layout with kerning and no name: the offset
// table starts at byte 7 (id, flags, language, name length, glyph count).
FontBuilder threeGlyphs()
{
    FontBuilder font;
    font.layout(900, 200, 0)
        .glyph('a', boxGlyph(0, -1024, 512, 0), 600)
        .glyph('b', lGlyph(), 800)
        .glyph('c', ringGlyph(), 1024)
        .kerning('a', 'b', -50);
    return font;
}

// Entries are two bytes each here. So entry i sits at offsetTable + 2 * i, and the code table
// offset follows the three glyph entries at offsetTable + 6. Each offset counts from offsetTable.
constexpr size_t offsetTable = 7;

// Little-endian, low byte first. at() throws on a position past the body rather than reading
// beyond it.
uint16_t u16At(const std::vector<uint8_t>& body, size_t at)
{
    return uint16_t(body.at(at) | body.at(at + 1) << 8);
}

// Writes little-endian, the inverse of u16At, so a value written here reads back unchanged.
void setU16(std::vector<uint8_t>& body, size_t at, uint16_t value)
{
    body.at(at) = uint8_t(value);
    body.at(at + 1) = uint8_t(value >> 8);
}

// The stored offset counts from the start of the offset table. For example, a stored 20 puts the
// code table at byte 27 of the body.
size_t codeTableStart(const std::vector<uint8_t>& body)
{
    return offsetTable + u16At(body, offsetTable + 6);
}

// Each case damages one part of the body, then states which glyph outlines survive, which codes
// survive, whether the layout is kept, and which error must be recorded.
TEST(FontDamage, DamagedPartsAreDroppedAndTheRestKept)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::vector<bool> glyphsKept;
        std::vector<char32_t> codes;
        bool layoutKept;
        const char* error;
    } cases[] = {
        { "glyph offset past the tag", [](auto& body) { setU16(body, offsetTable + 2, 0xFFF0); },
            { true, false, true }, { 'a', 'b', 'c' }, true, "DefineFont2: glyph 1 offset past end of tag" },
        { "glyph offset pointing back into the offset table", [](auto& body) { setU16(body, offsetTable + 4, 2); },
            { true, true, false }, { 'a', 'b', 'c' }, true, "DefineFont2: glyph 2 offset points backwards" },
        { "glyph offsets out of order", [](auto& body) { setU16(body, offsetTable + 4, u16At(body, offsetTable)); },
            { true, true, false }, { 'a', 'b', 'c' }, true, "glyph 2 offset points backwards" },
        { "code table offset past the tag", [](auto& body) { setU16(body, offsetTable + 6, 0xFFF0); },
            { true, true, true }, { 0, 0, 0 }, false, "DefineFont2: code table past end of tag" },
        { "tag cut inside the code table", [](auto& body) { body.resize(codeTableStart(body) + 3); },
            { true, true, true }, { 'a', 0, 0 }, false, "DefineFont2: code table past end of tag" },
        { "tag cut inside the layout's bounds table",
            [](auto& body) { body.resize(codeTableStart(body) + 6 + 6 + 6 + 2); }, { true, true, true },
            { 'a', 'b', 'c' }, true, "DefineFont2: layout: bounds table past end of tag" },
        { "tag cut before the layout", [](auto& body) { body.resize(codeTableStart(body) + 6 + 2); },
            { true, true, true }, { 'a', 'b', 'c' }, false, "DefineFont2: layout past end of tag" },
        { "tag cut inside the offset table", [](auto& body) { body.resize(offsetTable + 5); }, { false, false },
            { 0, 0 }, false, "DefineFont2: offset table past end of tag" },
    };
    // The same builder supplies both the reference and every damaged copy, so byte positions line
    // up between them.
    const FontBuilder font = threeGlyphs();
    // The intact read gives the edge counts that a surviving glyph must match, and must itself
    // record no errors.
    const Movie intact = readOk(MovieBuilder().rawTag(tag::DefineFont2, font.tagBody(1)).build());
    auto reference = fontOf(intact, 1);
    ASSERT_TRUE(reference);
    ASSERT_TRUE(intact.tagErrors.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh, undamaged body.
        std::vector<uint8_t> body = font.tagBody(1);
        c.damage(body);
        const Movie read = readOk(MovieBuilder().rawTag(tag::DefineFont2, body).build());
        EXPECT_TRUE(hasErrorWith(read, c.error)) << errorsOf(read);
        auto damaged = fontOf(read, 1);
        ASSERT_TRUE(damaged);
        // Even damaged, the font keeps one slot per glyph the offset table could describe. In the
        // offset-table cut, offsetTable + 5 leaves entries 0 and 1 whole and entry 2 split, so two
        // empty slots remain.
        ASSERT_EQ(damaged->glyphs.size(), c.glyphsKept.size());
        for (size_t i = 0; i < c.glyphsKept.size(); ++i) {
            SCOPED_TRACE(i);
            // A kept glyph has exactly the reference's edge count; a dropped one has none.
            EXPECT_EQ(damaged->glyphs[i].edges.size(), c.glyphsKept[i] ? reference->glyphs[i].edges.size() : 0u);
            EXPECT_EQ(damaged->glyphs[i].code, c.codes[i]);
        }
        // The bounds-table cut keeps the layout and still expects three bounds entries. A cut
        // after only the layout's first two-byte field drops the layout.
        EXPECT_EQ(damaged->layout.has_value(), c.layoutKept);
        if (damaged->layout) {
            EXPECT_EQ(damaged->layout->ascent, 900);
            EXPECT_EQ(damaged->layout->advances, reference->layout->advances);
            EXPECT_EQ(damaged->layout->bounds.size(), 3u);
        }
    }
}

TEST(FontDamage, EveryCutOfAFontKeepsWholeGlyphsOnly)
{
    // Whatever the cut, a glyph is read whole or left empty, codes are right
    // or 0, and nothing reads past the tag.
    const std::vector<uint8_t> body = threeGlyphs().tagBody(1);
    const Movie intact = readOk(MovieBuilder().rawTag(tag::DefineFont2, body).build());
    auto reference = fontOf(intact, 1);
    ASSERT_TRUE(reference);
    for (size_t length = 0; length < body.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> cut(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
        const Movie read = readOk(MovieBuilder().rawTag(tag::DefineFont2, cut).build());
        // Every cut records at least one error, including the empty body at length 0.
        EXPECT_FALSE(read.tagErrors.empty());
        auto damaged = fontOf(read, 1);
        // Below seven bytes the id, flags, language, name length and glyph count are not all
        // present, so no font is defined. From seven on, a font always exists.
        if (length < offsetTable) {
            EXPECT_FALSE(damaged);
            continue;
        }
        ASSERT_TRUE(damaged);
        // Slots never exceed the three glyphs built, whatever the offset table's damaged state
        // suggests.
        ASSERT_LE(damaged->glyphs.size(), 3u);
        for (size_t i = 0; i < damaged->glyphs.size(); ++i) {
            const Glyph& glyph = damaged->glyphs[i];
            // Glyphs are indexed alike in both fonts, so each surviving outline is compared
            // against its own reference glyph.
            EXPECT_TRUE(glyph.edges.empty() || glyph.edges.size() == reference->glyphs[i].edges.size()) << i;
            EXPECT_TRUE(glyph.code == 0 || glyph.code == reference->glyphs[i].code) << i;
        }
    }
}

TEST(FontDamage, OlderFontTags)
{
    FontBuilder font;
    font.name("Old").wideCodes(false).glyph('a', boxGlyph(0, -1024, 512, 0), 0).glyph('b', lGlyph(), 0);
    std::vector<uint8_t> longOffsetTable = font.defineFontBody(1);
    // The first DefineFont offset, 512, implies 256 two-byte entries, far more than the body
    // holds.
    setU16(longOffsetTable, 2, 0x0200); // 256 glyphs declared
    std::vector<uint8_t> infoCut = font.fontInfoBody(1, 1);
    infoCut.pop_back(); // the second code

    // Each case lists raw tags written in order into a version 5 movie, with the error the read
    // must record.
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> tags;
        size_t glyphs; // of font 1, if defined
        std::vector<char32_t> codes;
        const char* error;
    } cases[] = {
        { "DefineFont offset table longer than the tag", { { tag::DefineFont, longOffsetTable } }, 0, {},
            "DefineFont: offset table past end of tag" },
        { "DefineFontInfo naming no font",
            { { tag::DefineFont, font.defineFontBody(1) }, { tag::DefineFontInfo, font.fontInfoBody(9, 1) } }, 2,
            { 0, 0 }, "DefineFontInfo: font 9 not defined" },
        { "DefineFontInfo naming a shape",
            { { tag::DefineShape, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 1, 1, {}).tagBody(9) },
                { tag::DefineFont, font.defineFontBody(1) }, { tag::DefineFontInfo2, font.fontInfoBody(9, 2) } },
            2, { 0, 0 }, "DefineFontInfo2: font 9 not defined" },
        { "DefineFontInfo code table cut short",
            { { tag::DefineFont, font.defineFontBody(1) }, { tag::DefineFontInfo, infoCut } }, 2, { 'a', 0 },
            "DefineFontInfo: code table past end of tag" },
        { "DefineFontName naming no font",
            { { tag::DefineFont, font.defineFontBody(1) }, { tag::DefineFontName, swfbuilder::fontNameBody(2, "x", "") } },
            2, { 0, 0 }, "DefineFontName: font 2 not defined" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovieBuilder movie;
        // Version 5 makes narrow codes and names read the pre-SWF 6 way.
        movie.version(5);
        for (const auto& [code, body] : c.tags)
            movie.rawTag(code, body);
        const Movie read = readOk(movie.build());
        EXPECT_TRUE(hasErrorWith(read, c.error)) << errorsOf(read);
        auto defined = fontOf(read, 1);
        ASSERT_TRUE(defined);
        if (c.glyphs == 0)
            continue; // only that it was read without harm
        ASSERT_EQ(defined->glyphs.size(), c.glyphs);
        std::vector<char32_t> codes;
        for (const Glyph& glyph : defined->glyphs)
            codes.push_back(glyph.code);
        EXPECT_EQ(codes, c.codes);
        // Info-tag failures leave the DefineFont outlines in place.
        EXPECT_FALSE(defined->glyphs[1].edges.empty());
        // Id 9 never becomes a font, even when a shape already holds it.
        EXPECT_FALSE(fontOf(read, 9));
    }
}

TEST(FontDamage, RandomByteChangesToFontsAndTextsNeverCrash)
{
    // Every font tag kind and a text using two of them; the changed bytes
    // fall in their bodies. Run under the sanitizers this finds any read
    // past a tag.
    MovieBuilder builder;
    builder.version(5);
    FontBuilder old;
    // Font 1 is a DefineFont whose name and codes arrive in a following DefineFontInfo, with
    // narrow codes.
    old.name("\xC0").wideCodes(false).glyph(0xC0, lGlyph(), 0).glyph('b', ringGlyph(), 0);
    builder.rawTag(tag::DefineFont, old.defineFontBody(1)).rawTag(tag::DefineFontInfo, old.fontInfoBody(1, 1));
    const FontBuilder font = threeGlyphs();
    builder.rawTag(tag::DefineFont2, font.tagBody(2));
    FontBuilder fine;
    // Font 3 is a DefineFont3 with UI32 offsets and a layout, followed by a DefineFontName for it.
    fine.version(3).wideOffsets(true).layout(18000, 4000, 0).glyph('x', ringGlyph(20), 20000);
    builder.rawTag(tag::DefineFont3, fine.tagBody(3)).rawTag(tag::DefineFontName, swfbuilder::fontNameBody(3, "x", "y"));
    swfbuilder::TextBuilder text;
    // The first text record draws glyphs 0 and 1 of font 1; the second switches to font 2. The
    // damage can therefore break the text's links to two font kinds.
    text.record().font(1, 200).color({ 1, 2, 3, 4 }).x(5).y(6).glyph(0, 100).glyph(1, 100);
    text.record().font(2, 300).glyph(2, -20);
    builder.rawTag(text.tagCode(), text.tagBody(4));
    const std::vector<uint8_t> bytes = builder.build();
    // The undamaged movie reads with no errors, so every problem in the loop comes from the
    // changed bytes.
    ASSERT_TRUE(readOk(bytes).tagErrors.empty());

    // A fixed seed makes every run change the same bytes, so a failure can be repeated.
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> damaged = bytes;
        // Between one and four bytes change per round.
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i)
            damaged[8 + random() % (damaged.size() - 8)] = static_cast<uint8_t>(random());
        Result<Movie> movie = readMovie(damaged);
        // Refusing the whole movie is acceptable. Only movies that read are inspected.
        if (!movie.ok())
            continue;
        // Only font entries of the dictionary are checked; other characters are skipped.
        for (const auto& [id, character] : movie->dictionary) {
            if (auto read = std::get_if<std::shared_ptr<const FontDefinition>>(&character)) {
                ASSERT_TRUE(*read);
                // Bounded by the tag: no more glyphs than its bytes could hold.
                EXPECT_LE((*read)->glyphs.size(), damaged.size());
                if ((*read)->layout) {
                    // A surviving layout has one advance and one bounds entry per glyph, whatever
                    // the damage.
                    EXPECT_EQ((*read)->layout->advances.size(), (*read)->glyphs.size());
                    EXPECT_EQ((*read)->layout->bounds.size(), (*read)->glyphs.size());
                }
            }
        }
    }
}

} // namespace
} // namespace swf::test
