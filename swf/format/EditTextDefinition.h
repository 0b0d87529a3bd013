#pragma once

#include "swf/format/FontDefinition.h"
#include "swf/format/Records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace swf {

// DefineEditText's Align values.
enum class TextAlign : uint8_t { Left = 0, Right = 1, Center = 2, Justify = 3 };

// DefineEditText's layout block (HasLayout), in twips.
struct EditTextLayout {
    TextAlign align = TextAlign::Left;
    uint16_t leftMargin = 0, rightMargin = 0, indent = 0;
    int16_t leading = 0;
    friend bool operator==(const EditTextLayout&, const EditTextLayout&) = default;
};

// DefineEditText: a text field, its initial text and its variable binding.
struct EditTextDefinition {
    // FontHeight when the tag gives none: Flash's default 12-pixel text.
    static constexpr uint16_t defaultFontHeight = 240;

    uint16_t id = 0;
    // The version of the movie the tag came from: how the field's strings,
    // and the values its variable takes, are encoded.
    int movieVersion = 6;
    Rect bounds;
    bool wordWrap = false, multiline = false, password = false, readOnly = false;
    bool autoSize = false, noSelect = false, border = false, wasStatic = false;
    bool html = false, useOutlines = false;
    std::optional<uint16_t> fontId; // HasFont
    std::string fontClass; // HasFontClass (ActionScript 3 movies)
    uint16_t fontHeight = defaultFontHeight; // twips
    std::optional<Rgba> textColor; // HasTextColor
    std::optional<uint16_t> maxLength; // HasMaxLength
    std::optional<EditTextLayout> layout; // HasLayout
    std::string variableName; // bytes in the movie's encoding
    std::optional<std::string> initialText; // HasText, bytes in the movie's encoding

    // The font fontId named when the tag was read (fonts come before the
    // fields that use them); null when it names no font, and the field then
    // shows a device font.
    std::shared_ptr<const FontDefinition> font;

    // Whether the text is drawn with the font's own glyph outlines: the tag
    // asks for them and the font has some.
    bool usesEmbeddedGlyphs() const { return useOutlines && font && !font->glyphs.empty(); }
};

} // namespace swf
