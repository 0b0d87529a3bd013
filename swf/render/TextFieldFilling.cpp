#include "swf/render/TextFieldFilling.h"

#include "swf/render/QtConversions.h"
#include "swf/render/TextFieldDrawing.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>

namespace swf {

namespace {

using raster::FillRule;
using raster::MaskCoverage;
using MaskPtr = std::shared_ptr<const MaskCoverage>;

// Whether the renderer takes every point of the rectangle: a field it would
// decline in part is left whole to QPainter.
bool placeable(const QRectF& r)
{
    constexpr double most = raster::ScanlineRenderer::maxPolygonCoordinate;
    return std::abs(r.left()) <= most && std::abs(r.right()) <= most && std::abs(r.top()) <= most
        && std::abs(r.bottom()) <= most;
}

Rgba rgbaOf(const QColor& c)
{
    return { uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), uint8_t(c.alpha()) };
}

MaskPtr within(const MaskPtr& outer, const MaskPtr& inner)
{
    return outer ? MaskCoverage::intersection(*outer, *inner) : inner;
}

class FieldFiller {
public:
    explicit FieldFiller(const ScanlineFieldOutput& out) : m_out(out) { }

    void fill(const QList<QPolygonF>& polygons, FillRule rule, const QColor& color, const MaskPtr& mask)
    {
        // The range was checked for the whole field before the first fill.
        m_out.renderer.fillPolygons(m_out.target, polygons, rule, rgbaOf(color), m_out.antialias, mask);
    }

    void fill(const QPainterPath& devicePath, const QColor& color, const MaskPtr& mask)
    {
        fill(devicePath.toSubpathPolygons(),
            devicePath.fillRule() == Qt::WindingFill ? FillRule::NonZero : FillRule::EvenOdd, color, mask);
    }

    // A cosmetic one-pixel pen's line along the path, as QPainter strokes it.
    void stroke(const QPainterPath& devicePath, const QColor& color, const MaskPtr& mask)
    {
        QPainterPathStroker stroker;
        stroker.setWidth(1);
        stroker.setCapStyle(Qt::SquareCap);
        stroker.setJoinStyle(Qt::BevelJoin);
        fill(stroker.createStroke(devicePath), color, mask);
    }

    MaskPtr coverageOf(const QPainterPath& area, bool antialias)
    {
        return MaskCoverage::fromArea(area, m_out.target.width, m_out.target.height, antialias, m_out.maskCells);
    }

    // What the field's box lets through. QPainter clips to a box that stays
    // upright on whole pixels, rounding its sides, and to a turned box as to
    // any other area.
    MaskPtr boxClip(const QRectF& box, const QTransform& toDevice)
    {
        QPainterPath area;
        if (toDevice.type() <= QTransform::TxScale) {
            const QRectF r = toDevice.mapRect(box);
            area.addRect(QRectF(QPointF(std::round(r.left()), std::round(r.top())),
                QPointF(std::round(r.right()), std::round(r.bottom()))));
            return within(m_out.mask, coverageOf(area, false));
        }
        area.addRect(box);
        return within(m_out.mask, coverageOf(toDevice.map(area), m_out.antialias));
    }

private:
    const ScanlineFieldOutput& m_out;
};

} // namespace

bool fillTextField(const ScanlineFieldOutput& out, const EditTextObject& field, const Matrix& toDevice,
    const ColorTransform& color, GlyphCache& glyphs, const QRectF& target)
{
    const std::optional<TextFieldParts> parts = textFieldParts(field, toDevice, color, glyphs, target);
    if (!parts)
        return true;
    const QTransform transform = toQTransform(toDevice);
    const QTransform textTransform = QTransform::fromTranslate(parts->scroll.x(), parts->scroll.y()) * transform;
    const QRectF textReach = parts->prepared->inkBounds | parts->selected.controlPointRect()
        | (parts->caret ? QRectF(parts->caret->p1(), parts->caret->p2()).normalized() : QRectF());
    if (!placeable(transform.mapRect(parts->box.adjusted(-1, -1, 1, 1)))
        || !placeable(textTransform.mapRect(textReach)))
        return false;

    FieldFiller filler(out);
    const MaskPtr clip = filler.boxClip(parts->box, transform);
    if (clip->empty())
        return true;
    if (parts->background) {
        QPainterPath box;
        box.addRect(parts->box);
        filler.fill(transform.map(box), *parts->background, clip);
    }
    if (parts->border) {
        QPainterPath line;
        line.addRect(parts->borderRect);
        filler.stroke(transform.map(line), *parts->border, clip);
    }

    const PreparedTextField& prepared = *parts->prepared;
    MaskPtr textClip = clip, selectedClip;
    if (!parts->selected.isEmpty()) {
        const QPainterPath selected = textTransform.map(parts->selected);
        filler.fill(selected, parts->selectedBackground, clip);
        const MaskPtr cells = filler.coverageOf(selected, out.antialias);
        selectedClip = MaskCoverage::intersection(*clip, *cells);
        textClip = MaskCoverage::without(*clip, *cells);
    }
    for (const PreparedTextField::Piece& piece : prepared.pieces) {
        const QList<QPolygonF> polygons = piece.path.toSubpathPolygons(textTransform);
        const FillRule rule = piece.path.fillRule() == Qt::WindingFill ? FillRule::NonZero : FillRule::EvenOdd;
        filler.fill(polygons, rule, transformedColor(piece.color, color), textClip);
        if (selectedClip)
            filler.fill(polygons, rule, parts->selectedText, selectedClip);
    }
    if (parts->caret) {
        QPainterPath caret(parts->caret->p1());
        caret.lineTo(parts->caret->p2());
        filler.stroke(textTransform.map(caret), parts->caretColor, clip);
    }
    return true;
}

} // namespace swf
