#include "swf/render/GlyphCache.h"

#include "swf/render/GlyphOutline.h"

namespace swf {

const QPainterPath& GlyphCache::outline(const std::shared_ptr<const FontDefinition>& font, size_t glyphIndex)
{
    if (!font || glyphIndex >= font->glyphs.size())
        return m_empty;
    auto it = m_fonts.find(font.get());
    if (it == m_fonts.end()) {
        const size_t count = font->glyphs.size();
        it = m_fonts.emplace(font.get(), Entry { font, std::vector<QPainterPath>(count), std::vector<bool>(count) }).first;
    }
    Entry& entry = it->second;
    if (!entry.built[glyphIndex]) {
        entry.outlines[glyphIndex] = glyphOutline(font->glyphs[glyphIndex]);
        entry.built[glyphIndex] = true;
    }
    return entry.outlines[glyphIndex];
}

} // namespace swf
