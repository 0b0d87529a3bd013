#pragma once

#include "swf/format/BitReader.h"
#include "swf/format/FontDefinition.h"
#include "swf/format/Movie.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace swf {

// What the font tags share: glyph outlines from an offset table, code
// tables, names, and the notes on damage that does not drop the tag.

// Damage that cuts a table or a glyph while the rest is kept, noted in
// Movie::tagErrors under the tag's name.
struct DamageNotes {
    Movie& movie;
    std::string tagName;
    void note(const std::string& what);
};

// Fills font.glyphs[i].edges from the SHAPE at offsets[i] of table (the
// bytes from the start of the offset table on). Glyph shapes lie in
// [shapesStart, shapesEnd); an offset outside it or before the previous
// glyph's, or a shape cut short, leaves that glyph empty.
void readGlyphOutlines(std::span<const uint8_t> table, const std::vector<uint32_t>& offsets, size_t shapesStart,
    size_t shapesEnd, FontDefinition& font, DamageNotes& damage);

// One code per glyph (font.wideCodes tells the width); codes cut off stay
// 0. False when the table was cut short.
bool readGlyphCodes(BitReader& reader, FontDefinition& font, int movieVersion, DamageNotes& damage);

// A code as stored: UI16 with wide codes, else UI8.
Result<uint16_t> readStoredCode(BitReader& reader, bool wide);

// A stored code as a Unicode code point. Before SWF 6 a code below 0x100 is
// a byte of the movie's code page (Windows-1251), and a wider one is taken
// as UCS-2; from SWF 6 on every code is UCS-2.
char32_t glyphCodePoint(uint16_t stored, int movieVersion);

// A font name as UTF-8: up to the first NUL (some writers count one in the
// name's length), decoded as the movie's strings are.
std::string fontName(std::string_view stored, int movieVersion);

inline std::string_view asText(std::span<const uint8_t> bytes)
{
    return { reinterpret_cast<const char*>(bytes.data()), bytes.size() };
}

} // namespace swf
