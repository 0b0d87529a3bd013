#include "tools/make-welcome/FontOutlines.h"

#include <QPainterPath>
#include <QRawFont>

#include <cmath>

namespace {

constexpr double EmSquare = 20480; // DefineFont3

int32_t units(double value)
{
    return static_cast<int32_t>(std::lround(value));
}

// TrueType outlines are quadratic; QPainterPath holds them as cubics whose
// control points lie two thirds of the way to the quadratic's one, so the
// quadratic control point comes back exactly. For a true cubic this is the
// usual single-quadratic approximation.
QPointF quadraticControl(const QPointF& from, const QPointF& c1, const QPointF& c2, const QPointF& to)
{
    return (3 * (c1 + c2) - from - to) / 4;
}

swfbuilder::ShapeBuilder glyphFromPath(const QPainterPath& path)
{
    swfbuilder::ShapeBuilder glyph = swfbuilder::ShapeBuilder::glyph();
    QPointF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF point(element.x, element.y);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            glyph.moveToTwips(units(point.x()), units(point.y()));
            break;
        case QPainterPath::LineToElement:
            glyph.lineToTwips(units(point.x()), units(point.y()));
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= path.elementCount())
                return glyph;
            const QPointF c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
            const QPointF to(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            const QPointF control = quadraticControl(current, point, c2, to);
            glyph.curveToTwips(units(control.x()), units(control.y()), units(to.x()), units(to.y()));
            current = to;
            i += 2;
            continue;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
        current = point;
    }
    return glyph;
}

} // namespace

std::optional<swfbuilder::FontBuilder> embeddedFont(const QString& fontFile, const QString& characters)
{
    // At a pixel size of one EM, the outlines come out in EM units.
    QRawFont font(fontFile, EmSquare, QFont::PreferNoHinting);
    if (!font.isValid())
        return std::nullopt;

    swfbuilder::FontBuilder builder;
    builder.version(3).name(font.familyName().toStdString()).wideCodes(true);
    builder.layout(static_cast<int16_t>(std::lround(font.ascent())), static_cast<int16_t>(std::lround(font.descent())),
        static_cast<int16_t>(std::lround(font.leading())));
    for (QChar character : characters) {
        const QList<quint32> indexes = font.glyphIndexesForString(QString(character));
        if (indexes.size() != 1 || indexes.front() == 0)
            continue;
        const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes);
        const double advance = advances.isEmpty() ? 0 : advances.front().x();
        builder.glyph(character.unicode(), glyphFromPath(font.pathForGlyph(indexes.front())),
            static_cast<int16_t>(std::lround(advance)));
    }
    return builder;
}
