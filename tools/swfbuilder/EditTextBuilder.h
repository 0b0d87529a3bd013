/*
 * Declares a chainable builder for DefineEditText tag bodies. Each setter stores one value in a
 * member and returns *this so calls can be chained, and the ten boolean setters all route through
 * flag(). Nothing is encoded until tagBody(id), which is const and can be called any number of
 * times with different ids.
 */
#pragma once

#include "swf/format/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace swfbuilder {

// Authors a DefineEditText body. Every optional block is written only when
// set; the flags follow what is set.
class EditTextBuilder {
public:
    EditTextBuilder& bounds(const swf::Rect& twipRect);
    EditTextBuilder& boundsPixels(double x, double y, double width, double height);
    EditTextBuilder& text(const std::string& initialText); // HasText; bytes as stored
    EditTextBuilder& variable(const std::string& name);
    EditTextBuilder& font(uint16_t fontId, uint16_t heightTwips); // HasFont
    EditTextBuilder& fontClass(const std::string& name, uint16_t heightTwips); // HasFontClass
    EditTextBuilder& color(swf::Rgba color); // HasTextColor
    EditTextBuilder& maxLength(uint16_t length); // HasMaxLength
    // HasLayout; align 0 left, 1 right, 2 centre, 3 justify.
    EditTextBuilder& layout(uint8_t align, uint16_t leftMargin = 0, uint16_t rightMargin = 0, uint16_t indent = 0,
        int16_t leading = 0);

    // Every boolean setter defaults its argument to true, so wordWrap() turns the flag on and
    // wordWrap(false) turns it back off.
    EditTextBuilder& wordWrap(bool on = true) { return flag(m_wordWrap, on); }
    EditTextBuilder& multiline(bool on = true) { return flag(m_multiline, on); }
    EditTextBuilder& password(bool on = true) { return flag(m_password, on); }
    EditTextBuilder& readOnly(bool on = true) { return flag(m_readOnly, on); }
    EditTextBuilder& autoSize(bool on = true) { return flag(m_autoSize, on); }
    EditTextBuilder& noSelect(bool on = true) { return flag(m_noSelect, on); }
    EditTextBuilder& border(bool on = true) { return flag(m_border, on); }
    EditTextBuilder& wasStatic(bool on = true) { return flag(m_wasStatic, on); }
    EditTextBuilder& html(bool on = true) { return flag(m_html, on); }
    EditTextBuilder& useOutlines(bool on = true) { return flag(m_useOutlines, on); }

    std::vector<uint8_t> tagBody(uint16_t id) const;

private:
    // Takes a reference to one of the boolean members, so each public setter is a single line that
    // names its field.
    EditTextBuilder& flag(bool& field, bool on)
    {
        field = on;
        return *this;
    }

    // Holds the values that layout() receives, with the same zero defaults as that method's
    // parameters.
    struct Layout {
        uint8_t align = 0;
        uint16_t leftMargin = 0, rightMargin = 0, indent = 0;
        int16_t leading = 0;
    };

    // Ordered xMin, xMax, yMin, yMax in twips: 2000 by 400 twips is a 100 by 20 pixel field at 20
    // twips per pixel.
    swf::Rect m_bounds { 0, 2000, 0, 400 };
    std::optional<std::string> m_text;
    // A plain string rather than an optional, so a field whose variable() was never called holds
    // the empty string.
    std::string m_variable;
    std::optional<uint16_t> m_fontId;
    std::optional<std::string> m_fontClass;
    // Shared by font() and fontClass(): whichever is called last sets the height. The default of
    // 240 twips is 12 pixels.
    uint16_t m_height = 240;
    std::optional<swf::Rgba> m_color;
    std::optional<uint16_t> m_maxLength;
    std::optional<Layout> m_layout;
    bool m_wordWrap = false, m_multiline = false, m_password = false, m_readOnly = false;
    bool m_autoSize = false, m_noSelect = false, m_border = false, m_wasStatic = false;
    bool m_html = false, m_useOutlines = false;
};

} // namespace swfbuilder
