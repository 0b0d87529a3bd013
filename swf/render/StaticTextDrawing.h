#pragma once

#include "swf/format/Records.h"
#include "swf/format/TextDefinition.h"
#include "swf/render/GlyphCache.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

namespace swf {

// Calls visit(record, outline, toDevice) for every glyph of a static text
// that has an outline: the outline in its font's EM units and the transform
// that places it, scaled by the record's height over the EM square at the
// pen position on the baseline, under the text's matrix and then toDevice
// (the object's own coordinates to the target). Glyph indices beyond the
// font draw nothing; their advance still moves the pen.
template <typename Visit>
void forEachGlyph(const TextDefinition& text, const Matrix& toDevice, GlyphCache& glyphs, Visit&& visit)
{
    const Matrix textToDevice = toDevice * text.matrix;
    for (const TextRecord& record : text.records) {
        if (!record.font || record.font->emSquare <= 0)
            continue;
        const double scale = record.height / record.font->emSquare;
        GlyphCache::FontOutlines outlines = glyphs.outlines(record.font);
        double penX = record.x;
        for (const TextGlyph& glyph : record.glyphs) {
            const QPainterPath& outline = outlines.outline(glyph.index);
            if (!outline.isEmpty()) {
                const Matrix place { scale, 0, 0, scale, penX, double(record.y) };
                visit(record, outline, textToDevice * place);
            }
            penX += glyph.advance;
        }
    }
}

// Fills every glyph of a static text with its record's colour under the
// colour transform. Glyphs that reach no pixel of cullRect (in target
// pixels) are skipped.
void drawStaticText(QPainter& painter, const TextDefinition& text, const Matrix& toDevice,
    const ColorTransform& color, GlyphCache& glyphs, const QRectF& cullRect);

} // namespace swf
