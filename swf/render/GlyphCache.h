#pragma once

#include "swf/format/FontDefinition.h"

#include <QPainterPath>

#include <memory>
#include <unordered_map>
#include <vector>

namespace swf {

// Glyph outlines by font, built on first use and kept while the movie is
// loaded: static text and text fields draw the same glyphs every frame.
// Entries keep their font alive, so a key's address is never reused while
// cached.
class GlyphCache {
public:
    // The outline of a glyph in EM units; an empty path for an index the
    // font does not have.
    const QPainterPath& outline(const std::shared_ptr<const FontDefinition>& font, size_t glyphIndex);
    void clear() { m_fonts.clear(); }

private:
    struct Entry {
        std::shared_ptr<const FontDefinition> font;
        std::vector<QPainterPath> outlines;
        std::vector<bool> built;
    };

    std::unordered_map<const FontDefinition*, Entry> m_fonts;
    QPainterPath m_empty;
};

} // namespace swf
