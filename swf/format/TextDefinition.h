#pragma once

#include "swf/format/FontDefinition.h"
#include "swf/format/Records.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// GLYPHENTRY: a glyph of the record's font and how far the pen moves after
// it, in twips of the text's space.
struct TextGlyph {
    uint32_t index = 0;
    int32_t advance = 0;
};

// A TEXTRECORD with the style it inherits from the records before it
// already applied: every record names its font, colour, height and where
// its pen starts.
struct TextRecord {
    uint16_t fontId = 0;
    // Resolved when the text is read; null when the id names no font, and
    // then the record draws nothing.
    std::shared_ptr<const FontDefinition> font;
    Rgba color; // RGB in DefineText (alpha 255), RGBA in DefineText2
    uint16_t height = 0; // twips: the font's EM square is scaled to this
    // The pen's start: the record's XOffset, or where the previous record's
    // pen ended; YOffset (the baseline), or the previous record's.
    int32_t x = 0, y = 0;
    std::vector<TextGlyph> glyphs;
};

// DefineText and DefineText2: static text drawn with glyphs of embedded fonts.
struct TextDefinition {
    uint16_t id = 0;
    int version = 1; // 1 for DefineText, 2 for DefineText2
    Rect bounds;
    Matrix matrix; // text space to the object's space
    std::vector<TextRecord> records;
};

} // namespace swf
