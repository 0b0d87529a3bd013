#pragma once

#include "swf/format/Records.h"
#include "swf/movie/EditTextObject.h"
#include "swf/render/TextFieldLayout.h"

#include <QPainterPath>
#include <QRectF>

#include <cstdint>
#include <vector>

class QPainter;

namespace swf {

class GlyphCache;

// A field's text laid out and turned into outlines, in the field's own
// twips; kept on the field until its text changes.
struct PreparedTextField final : TextFieldRenderSlot {
    struct Piece {
        QPainterPath path; // every glyph and underline of one colour
        Rgba color;
    };

    uint64_t textRevision = 0;
    TextFieldLayout layout;
    std::vector<Piece> pieces;
};

// The field's prepared text, laid out again only when its text changed.
const PreparedTextField& preparedTextField(const EditTextObject& field, GlyphCache& glyphs);

// Draws the field: background and border (the Border flag), then its text,
// clipped to its box and passed through the colour transform. toDevice maps
// the field's twips to target pixels; target is the area drawn into.
void drawTextField(QPainter& painter, const EditTextObject& field, const Matrix& toDevice,
    const ColorTransform& color, GlyphCache& glyphs, const QRectF& target);

// The area a field used as a mask lets through, in target pixels: its
// glyph outlines when it draws embedded fonts, its box otherwise.
QPainterPath textFieldMaskArea(const EditTextObject& field, const Matrix& toDevice, GlyphCache& glyphs);

} // namespace swf
