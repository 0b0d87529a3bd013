/*
 * Collects DefineEditText settings and writes the tag body. Each optional member sets both its
 * presence flag and whether its field is written, so flag and field cannot disagree. The plain
 * boolean members only supply flag bits. Fields follow the two flag bytes in the tag's fixed
 * order.
 */
#include "tools/swfbuilder/EditTextBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"

namespace swfbuilder {

EditTextBuilder& EditTextBuilder::bounds(const swf::Rect& twipRect)
{
    m_bounds = twipRect;
    return *this;
}

EditTextBuilder& EditTextBuilder::boundsPixels(double x, double y, double width, double height)
{
    // RECT order is xMin, xMax, yMin, yMax, so a box at 10, 20 of size 100 × 30 pixels becomes
    // 200, 2200, 400, 1000 twips.
    m_bounds = { twips(x), twips(x + width), twips(y), twips(y + height) };
    return *this;
}

EditTextBuilder& EditTextBuilder::text(const std::string& initialText)
{
    m_text = initialText;
    return *this;
}

EditTextBuilder& EditTextBuilder::variable(const std::string& name)
{
    m_variable = name;
    return *this;
}

EditTextBuilder& EditTextBuilder::font(uint16_t fontId, uint16_t heightTwips)
{
    m_fontId = fontId;
    m_height = heightTwips;
    return *this;
}

EditTextBuilder& EditTextBuilder::fontClass(const std::string& name, uint16_t heightTwips)
{
    m_fontClass = name;
    m_height = heightTwips;
    return *this;
}

EditTextBuilder& EditTextBuilder::color(swf::Rgba color)
{
    m_color = color;
    return *this;
}

EditTextBuilder& EditTextBuilder::maxLength(uint16_t length)
{
    m_maxLength = length;
    return *this;
}

EditTextBuilder& EditTextBuilder::layout(uint8_t align, uint16_t leftMargin, uint16_t rightMargin, uint16_t indent,
    int16_t leading)
{
    m_layout = Layout { align, leftMargin, rightMargin, indent, leading };
    return *this;
}

std::vector<uint8_t> EditTextBuilder::tagBody(uint16_t id) const
{
    ByteWriter out;
    out.u16(id);
    // rect() aligns at its end, so the sixteen flag bits below start on a byte boundary and fill
    // exactly two bytes.
    out.rect(m_bounds);
    // HasText WordWrap Multiline Password ReadOnly HasTextColor HasMaxLength HasFont
    out.ub(m_text ? 1 : 0, 1);
    out.ub(m_wordWrap, 1);
    out.ub(m_multiline, 1);
    out.ub(m_password, 1);
    out.ub(m_readOnly, 1);
    out.ub(m_color ? 1 : 0, 1);
    out.ub(m_maxLength ? 1 : 0, 1);
    out.ub(m_fontId ? 1 : 0, 1);
    // HasFontClass AutoSize HasLayout NoSelect Border WasStatic HTML UseOutlines
    out.ub(m_fontClass ? 1 : 0, 1);
    out.ub(m_autoSize, 1);
    out.ub(m_layout ? 1 : 0, 1);
    out.ub(m_noSelect, 1);
    out.ub(m_border, 1);
    out.ub(m_wasStatic, 1);
    out.ub(m_html, 1);
    out.ub(m_useOutlines, 1);
    if (m_fontId)
        out.u16(*m_fontId);
    if (m_fontClass)
        out.string(*m_fontClass);
    // FontHeight is written when a font id or a font class is set; both can be set, and then both
    // fields are written before the height.
    if (m_fontId || m_fontClass)
        out.u16(m_height);
    if (m_color)
        out.rgba(*m_color);
    if (m_maxLength)
        out.u16(*m_maxLength);
    if (m_layout) {
        out.u8(m_layout->align);
        out.u16(m_layout->leftMargin);
        out.u16(m_layout->rightMargin);
        out.u16(m_layout->indent);
        out.s16(m_layout->leading);
    }
    // VariableName is always present; an empty name writes just the NUL terminator.
    out.string(m_variable);
    if (m_text)
        out.string(*m_text);
    return out.take();
}

} // namespace swfbuilder
