#pragma once

#include "swf/format/Records.h"
#include "swf/format/ShapeDefinition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace swf {

// One glyph of an embedded font: its outline in the font's EM square (y
// down, the baseline at 0), filled with the font's one implied fill style.
struct Glyph {
    std::vector<ShapeEdge> edges;
    // The character the glyph stands for, as a Unicode code point.
    char32_t code = 0;
};

struct KerningPair {
    char32_t left = 0, right = 0; // Unicode code points
    int16_t adjustment = 0; // EM units
};

// DefineFont2/3's layout block; advances and bounds follow the glyphs.
struct FontLayout {
    double ascent = 0, descent = 0, leading = 0; // EM units
    std::vector<int16_t> advances;
    std::vector<Rect> bounds;
    std::vector<KerningPair> kerning;
};

// DefineFont, DefineFont2 or DefineFont3 with what DefineFontInfo(2) and
// DefineFontName add to it.
struct FontDefinition {
    uint16_t id = 0;
    int version = 1; // 1, 2 or 3
    std::string name; // UTF-8
    std::string displayName, copyright; // DefineFontName, UTF-8
    bool bold = false, italic = false;
    bool smallText = false;
    bool shiftJis = false, ansi = false; // the code page the file's codes were in
    bool wideCodes = false; // codes were stored as UI16
    uint8_t language = 0;
    // EM units per EM: 1024, or 20480 for DefineFont3.
    double emSquare = 1024;
    std::vector<Glyph> glyphs;
    std::optional<FontLayout> layout;
};

} // namespace swf
