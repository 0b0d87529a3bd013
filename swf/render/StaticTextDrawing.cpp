#include "swf/render/StaticTextDrawing.h"

#include "swf/render/QtConversions.h"

namespace swf {

void drawStaticText(QPainter& painter, const TextDefinition& text, const Matrix& toDevice,
    const ColorTransform& color, GlyphCache& glyphs, const QRectF& cullRect)
{
    const TextRecord* brushRecord = nullptr;
    QBrush brush;
    forEachGlyph(text, toDevice, glyphs, [&](const TextRecord& record, const QPainterPath& outline, const Matrix& place) {
        const QTransform transform = toQTransform(place);
        if (!transform.mapRect(outline.controlPointRect()).intersects(cullRect))
            return;
        if (&record != brushRecord) {
            brushRecord = &record;
            brush = QBrush(transformedColor(record.color, color));
        }
        painter.setTransform(transform);
        painter.fillPath(outline, brush);
    });
}

} // namespace swf
