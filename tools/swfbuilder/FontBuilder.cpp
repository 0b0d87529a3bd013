/*
 * Encodes embedded-font tag bodies from one list of glyphs. The setters record flags, a name,
 * layout metrics and kerning pairs, and glyph() takes a snapshot of a ShapeBuilder's outline bytes
 * and edge bounds when it is called. tagBody writes the single DefineFont2/3 layout.
 * defineFontBody and fontInfoBody write the older split pair from the same glyph list. Because of
 * this, the i-th outline, code, advance and bounds always belong to the glyph added i-th.
 * fontNameBody is a separate free function for the DefineFontName body.
 */
#include "tools/swfbuilder/FontBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/TagWriter.h"

#include <algorithm>
#include <limits>

namespace swfbuilder {

namespace {

// FontNameLen and FontName: the name cut to 255 bytes.
void writeName(ByteWriter& out, const std::string& name)
{
    // The length is one byte, so longer names are cut. A 300-byte name writes a length of 255
    // followed by its first 255 bytes.
    const size_t length = std::min<size_t>(name.size(), 255);
    out.u8(static_cast<uint8_t>(length));
    out.bytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), length));
}

// A character code of the code table or of a kerning record: a UI16 with
// FontFlagsWideCodes, a UI8 without.
void writeCode(ByteWriter& out, uint16_t code, bool wide)
{
    // Without wide codes, only the low byte survives: code 0x263A is written as 0x3A.
    if (wide)
        out.u16(code);
    else
        out.u8(static_cast<uint8_t>(code));
}

} // namespace

// The value is not checked. tagCode() picks DefineFont3 only for exactly 3 and DefineFont2 for
// anything else.
FontBuilder& FontBuilder::version(int defineFontVersion)
{
    m_version = defineFontVersion;
    return *this;
}

FontBuilder& FontBuilder::name(const std::string& fontName)
{
    m_name = fontName;
    return *this;
}

FontBuilder& FontBuilder::bold(bool on)
{
    m_bold = on;
    return *this;
}

FontBuilder& FontBuilder::italic(bool on)
{
    m_italic = on;
    return *this;
}

FontBuilder& FontBuilder::smallText(bool on)
{
    m_smallText = on;
    return *this;
}

FontBuilder& FontBuilder::ansi(bool on)
{
    m_ansi = on;
    return *this;
}

FontBuilder& FontBuilder::shiftJis(bool on)
{
    m_shiftJis = on;
    return *this;
}

FontBuilder& FontBuilder::wideCodes(bool on)
{
    m_wideCodes = on;
    return *this;
}

FontBuilder& FontBuilder::wideOffsets(bool on)
{
    m_wideOffsets = on;
    return *this;
}

FontBuilder& FontBuilder::language(uint8_t code)
{
    m_language = code;
    return *this;
}

// A second call replaces the metrics. The presence of m_layout also decides the HasLayout flag and
// whether the whole layout block is written.
FontBuilder& FontBuilder::layout(int16_t ascent, int16_t descent, int16_t leading)
{
    m_layout = Layout { ascent, descent, leading };
    return *this;
}

// Pairs are kept in call order and duplicates are not merged. They are written only when layout()
// was also called.
FontBuilder& FontBuilder::kerning(uint16_t leftCode, uint16_t rightCode, int16_t adjustment)
{
    m_kerning.push_back({ leftCode, rightCode, adjustment });
    return *this;
}

FontBuilder& FontBuilder::glyph(uint16_t code, const ShapeBuilder& outline, int16_t advance)
{
    // glyphShape() and edgeBounds() are evaluated now, so later drawing on the same ShapeBuilder
    // does not change this glyph.
    m_glyphs.push_back({ code, outline.glyphShape(), outline.edgeBounds(), advance });
    return *this;
}

std::vector<uint8_t> FontBuilder::tagBody(uint16_t id) const
{
    // OffsetTable and CodeTableOffset count from the start of the offset table.
    const size_t count = m_glyphs.size();
    size_t shapeBytes = 0;
    for (const GlyphEntry& glyph : m_glyphs)
        shapeBytes += glyph.shape.size();
    // Wide offsets are chosen automatically when CodeTableOffset would pass 65535. For example,
    // 100 glyphs give a 202-byte table, so 65400 shape bytes reach 65602 and need 32-bit offsets.
    // An explicit wideOffsets() call overrides this choice.
    const bool wideOffsets
        = m_wideOffsets.value_or((count + 1) * 2 + shapeBytes > std::numeric_limits<uint16_t>::max());
    const size_t offsetSize = wideOffsets ? 4 : 2;

    ByteWriter out;
    out.u16(id);
    // Flag bits are written from the most significant bit down: HasLayout, ShiftJIS, SmallText,
    // ANSI, WideOffsets, WideCodes, Italic, Bold.
    out.ub(m_layout.has_value(), 1);
    out.ub(m_shiftJis, 1);
    out.ub(m_smallText, 1);
    out.ub(m_ansi, 1);
    out.ub(wideOffsets, 1);
    out.ub(m_wideCodes, 1);
    out.ub(m_italic, 1);
    out.ub(m_bold, 1);
    out.u8(m_language);
    writeName(out, m_name);
    out.u16(static_cast<uint16_t>(count));

    // The first shape starts right after count + 1 offset entries. With 3 glyphs and narrow
    // offsets, that is 8 bytes from the table start.
    size_t offset = (count + 1) * offsetSize;
    auto writeOffset = [&](size_t value) {
        if (wideOffsets)
            out.u32(static_cast<uint32_t>(value));
        else
            out.u16(static_cast<uint16_t>(value));
    };
    for (const GlyphEntry& glyph : m_glyphs) {
        writeOffset(offset);
        offset += glyph.shape.size();
    }
    // After the loop, offset points past the last shape, which is where the code table begins.
    writeOffset(offset); // CodeTableOffset
    for (const GlyphEntry& glyph : m_glyphs)
        out.bytes(glyph.shape);
    for (const GlyphEntry& glyph : m_glyphs)
        writeCode(out, glyph.code, m_wideCodes);
    // Advances and bounds follow glyph order. The kerning count is written even when it is zero.
    if (m_layout) {
        out.s16(m_layout->ascent);
        out.s16(m_layout->descent);
        out.s16(m_layout->leading);
        for (const GlyphEntry& glyph : m_glyphs)
            out.s16(glyph.advance);
        for (const GlyphEntry& glyph : m_glyphs)
            out.rect(glyph.bounds);
        out.u16(static_cast<uint16_t>(m_kerning.size()));
        for (const Kerning& pair : m_kerning) {
            writeCode(out, pair.left, m_wideCodes);
            writeCode(out, pair.right, m_wideCodes);
            out.s16(pair.adjustment);
        }
    }
    return out.take();
}

uint16_t FontBuilder::tagCode() const
{
    return m_version == 3 ? tag::DefineFont3 : tag::DefineFont2;
}

// Unlike tagBody, this always uses 16-bit offsets and has no code-table entry, so the first shape
// sits at count * 2. For 2 glyphs, the offsets start at 4.
std::vector<uint8_t> FontBuilder::defineFontBody(uint16_t id) const
{
    ByteWriter out;
    out.u16(id);
    size_t offset = m_glyphs.size() * 2;
    for (const GlyphEntry& glyph : m_glyphs) {
        out.u16(static_cast<uint16_t>(offset));
        offset += glyph.shape.size();
    }
    for (const GlyphEntry& glyph : m_glyphs)
        out.bytes(glyph.shape);
    return out.take();
}

// Flags use a different bit order than DefineFont2. The language byte exists only from infoVersion
// 2. Codes follow glyph order, so they match the outlines from defineFontBody.
std::vector<uint8_t> FontBuilder::fontInfoBody(uint16_t id, int infoVersion) const
{
    ByteWriter out;
    out.u16(id);
    writeName(out, m_name);
    out.ub(0, 2); // reserved
    out.ub(m_smallText, 1);
    out.ub(m_shiftJis, 1);
    out.ub(m_ansi, 1);
    out.ub(m_italic, 1);
    out.ub(m_bold, 1);
    out.ub(m_wideCodes, 1);
    if (infoVersion >= 2)
        out.u8(m_language);
    for (const GlyphEntry& glyph : m_glyphs)
        writeCode(out, glyph.code, m_wideCodes);
    return out.take();
}

std::vector<uint8_t> fontNameBody(uint16_t fontId, const std::string& displayName, const std::string& copyright)
{
    ByteWriter out;
    out.u16(fontId);
    out.string(displayName);
    out.string(copyright);
    return out.take();
}

} // namespace swfbuilder
