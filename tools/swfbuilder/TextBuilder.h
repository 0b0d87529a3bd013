#pragma once

#include "swf/format/Records.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace swfbuilder {

// Authors the body of a DefineText or DefineText2 tag: text records, each
// giving only the style fields set on it (the rest carry over in the
// reader), and their glyph entries.
//
//     TextBuilder text;
//     text.bounds({ 0, 2000, 0, 400 });
//     text.record().font(1, 240).color({ 255, 0, 0 }).x(0).y(200).glyph(0, 200).glyph(1, 200);
class TextBuilder {
public:
    TextBuilder& bounds(const swf::Rect& twipBounds);
    TextBuilder& matrix(const swf::Matrix& textMatrix); // translation in twips
    // DefineText2 (RGBA colours) instead of DefineText; also chosen by any
    // colour that is not opaque.
    TextBuilder& alpha(bool on);
    // GlyphBits and AdvanceBits; by default the fewest that hold the entries.
    TextBuilder& fieldBits(int glyphBits, int advanceBits);

    // Starts a new text record; the calls below fill it.
    TextBuilder& record();
    TextBuilder& font(uint16_t fontId, uint16_t heightTwips);
    TextBuilder& color(swf::Rgba color);
    TextBuilder& x(int16_t twips);
    TextBuilder& y(int16_t twips);
    TextBuilder& glyph(uint32_t index, int32_t advanceTwips);

    bool usesAlpha() const;
    uint16_t tagCode() const; // DefineText or DefineText2
    std::vector<uint8_t> tagBody(uint16_t id) const;

private:
    struct Entry {
        uint32_t index = 0;
        int32_t advance = 0;
    };
    struct Record {
        std::optional<uint16_t> fontId;
        uint16_t height = 0;
        std::optional<swf::Rgba> color;
        std::optional<int16_t> x, y;
        std::vector<Entry> glyphs;
    };
    Record& current();

    swf::Rect m_bounds;
    swf::Matrix m_matrix;
    bool m_alpha = false;
    std::optional<std::pair<int, int>> m_fieldBits;
    std::vector<Record> m_records;
};

} // namespace swfbuilder
