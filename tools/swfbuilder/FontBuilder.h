#pragma once

#include "swf/format/Records.h"
#include "tools/swfbuilder/ShapeBuilder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace swfbuilder {

// Authors an embedded font: DefineFont2 or DefineFont3 (one tag holding
// glyphs, codes and layout), or the older pair DefineFont (glyph outlines)
// and DefineFontInfo/DefineFontInfo2 (name, flags and codes).
//
// Glyph outlines are ShapeBuilder::glyph() shapes drawn with the *Twips calls
// in EM units: 1024 to the EM, 20480 for DefineFont3. Codes are the code
// units as the file stores them: UCS-2 with wide codes, else one byte of the
// movie's code page.
class FontBuilder {
public:
    FontBuilder& version(int defineFontVersion); // 2 (default) or 3
    FontBuilder& name(const std::string& fontName); // bytes as stored
    FontBuilder& bold(bool on);
    FontBuilder& italic(bool on);
    FontBuilder& smallText(bool on);
    FontBuilder& ansi(bool on);
    FontBuilder& shiftJis(bool on);
    FontBuilder& wideCodes(bool on); // default true
    FontBuilder& wideOffsets(bool on); // default: only when the glyphs need it
    FontBuilder& language(uint8_t code);
    // Adds the layout block with the glyphs' advances and bounds.
    FontBuilder& layout(int16_t ascent, int16_t descent, int16_t leading);
    FontBuilder& kerning(uint16_t leftCode, uint16_t rightCode, int16_t adjustment);

    FontBuilder& glyph(uint16_t code, const ShapeBuilder& outline, int16_t advance);

    // DefineFont2/3 body for the given id, and its tag code.
    std::vector<uint8_t> tagBody(uint16_t id) const;
    uint16_t tagCode() const;
    // DefineFont body: the glyph outlines only.
    std::vector<uint8_t> defineFontBody(uint16_t id) const;
    // DefineFontInfo (infoVersion 1) or DefineFontInfo2 (2) body for a font
    // defined with defineFontBody.
    std::vector<uint8_t> fontInfoBody(uint16_t id, int infoVersion) const;

    size_t glyphCount() const { return m_glyphs.size(); }

private:
    struct GlyphEntry {
        uint16_t code = 0;
        std::vector<uint8_t> shape;
        swf::Rect bounds;
        int16_t advance = 0;
    };
    struct Kerning {
        uint16_t left = 0, right = 0;
        int16_t adjustment = 0;
    };
    struct Layout {
        int16_t ascent = 0, descent = 0, leading = 0;
    };

    int m_version = 2;
    std::string m_name;
    bool m_bold = false, m_italic = false, m_smallText = false, m_ansi = false, m_shiftJis = false;
    bool m_wideCodes = true;
    std::optional<bool> m_wideOffsets;
    uint8_t m_language = 0;
    std::optional<Layout> m_layout;
    std::vector<Kerning> m_kerning;
    std::vector<GlyphEntry> m_glyphs;
};

// DefineFontName body: the font's display name and copyright notice.
std::vector<uint8_t> fontNameBody(uint16_t fontId, const std::string& displayName, const std::string& copyright);

} // namespace swfbuilder
