/*
 * Collects text records through chained setters and serialises them as a DefineText or DefineText2
 * body. The style setters write into the last record and create one if none exists, so record() is
 * needed only to begin each later record. tagBody sizes the glyph and advance bit fields over
 * every entry unless fieldBits overrode them, and usesAlpha picks both the tag code and RGB or
 * RGBA colours.
 */
#include "tools/swfbuilder/TextBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/TagWriter.h"

#include <algorithm>
#include <tuple>

namespace swfbuilder {

TextBuilder& TextBuilder::bounds(const swf::Rect& twipBounds)
{
    m_bounds = twipBounds;
    return *this;
}

TextBuilder& TextBuilder::matrix(const swf::Matrix& textMatrix)
{
    m_matrix = textMatrix;
    return *this;
}

TextBuilder& TextBuilder::alpha(bool on)
{
    m_alpha = on;
    return *this;
}

TextBuilder& TextBuilder::fieldBits(int glyphBits, int advanceBits)
{
    m_fieldBits = { glyphBits, advanceBits };
    return *this;
}

TextBuilder& TextBuilder::record()
{
    m_records.emplace_back();
    return *this;
}

TextBuilder::Record& TextBuilder::current()
{
    // Lets font(), color() or glyph() be called before any record(); without it back() would run
    // on an empty vector.
    if (m_records.empty())
        m_records.emplace_back();
    return m_records.back();
}

TextBuilder& TextBuilder::font(uint16_t fontId, uint16_t heightTwips)
{
    current().fontId = fontId;
    current().height = heightTwips;
    return *this;
}

TextBuilder& TextBuilder::color(swf::Rgba color)
{
    current().color = color;
    return *this;
}

TextBuilder& TextBuilder::x(int16_t twips)
{
    current().x = twips;
    return *this;
}

TextBuilder& TextBuilder::y(int16_t twips)
{
    current().y = twips;
    return *this;
}

TextBuilder& TextBuilder::glyph(uint32_t index, int32_t advanceTwips)
{
    current().glyphs.push_back({ index, advanceTwips });
    return *this;
}

bool TextBuilder::usesAlpha() const
{
    // Example: one record coloured { 255, 0, 0, 128 } gives true, so the tag becomes DefineText2
    // even with alpha(false).
    return m_alpha || std::any_of(m_records.begin(), m_records.end(), [](const Record& r) {
        return r.color && r.color->a != 255;
    });
}

uint16_t TextBuilder::tagCode() const
{
    return usesAlpha() ? tag::DefineText2 : tag::DefineText;
}

std::vector<uint8_t> TextBuilder::tagBody(uint16_t id) const
{
    // Both widths start at 0, so a text with no glyph entries writes GlyphBits and AdvanceBits of
    // 0.
    int glyphBits = 0, advanceBits = 0;
    for (const Record& record : m_records) {
        for (const Entry& entry : record.glyphs) {
            glyphBits = std::max(glyphBits, unsignedBits(entry.index));
            advanceBits = std::max(advanceBits, signedBits({ entry.advance }));
        }
    }
    // An override replaces the computed widths outright, without comparing them against the
    // entries.
    if (m_fieldBits)
        std::tie(glyphBits, advanceBits) = *m_fieldBits;
    const bool rgba = usesAlpha();

    ByteWriter out;
    out.u16(id);
    out.rect(m_bounds);
    out.matrix(m_matrix);
    out.u8(static_cast<uint8_t>(glyphBits));
    out.u8(static_cast<uint8_t>(advanceBits));
    for (const Record& record : m_records) {
        // TextRecordType 1, three reserved bits, then the style flags.
        out.ub(1, 1);
        out.ub(0, 3);
        out.ub(record.fontId.has_value(), 1);
        out.ub(record.color.has_value(), 1);
        out.ub(record.y.has_value(), 1);
        out.ub(record.x.has_value(), 1);
        if (record.fontId)
            out.u16(*record.fontId);
        if (record.color) {
            if (rgba)
                out.rgba(*record.color);
            else
                out.rgb(*record.color);
        }
        if (record.x)
            out.s16(*record.x);
        if (record.y)
            out.s16(*record.y);
        // TextHeight is tied to the font id: both are written only when font() was called on this
        // record.
        if (record.fontId)
            out.u16(record.height);
        // GlyphCount is a UI8, so entries past the 255th are dropped from both the count and the
        // loop.
        out.u8(static_cast<uint8_t>(std::min<size_t>(record.glyphs.size(), 255)));
        for (size_t i = 0; i < record.glyphs.size() && i < 255; ++i) {
            out.ub(record.glyphs[i].index, glyphBits);
            out.sb(record.glyphs[i].advance, advanceBits);
        }
        // The next record must start on a byte boundary, so the bit-packed entries are padded
        // here.
        out.align();
    }
    out.u8(0); // EndOfRecordsFlag
    return out.take();
}

} // namespace swfbuilder
