/*
 * Turns an Icon into a raster picture and into SVG text, both walking the layers in order.
 * drawPicture paints each layer with a QPainter scaled from the 256-unit canvas to the requested
 * side. svgDocument writes one linearGradient in defs and one path per layer, joined by an id. The
 * helpers format numbers to six significant digits and colours as hex, adding an opacity attribute
 * only for colours that are not fully opaque.
 */
#include "tools/make-icons/IconWriters.h"

#include <QLinearGradient>
#include <QPainter>

namespace icons {

namespace {

// Trims trailing zeros: 12 gives "12" and 150/255 gives "0.588235".
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString colorText(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

// Opaque colours yield an empty string, so no attribute appears; alpha 150 yields "
// stop-opacity="0.588235"" with its leading space.
QString opacityOf(const char* attribute, const QColor& color)
{
    if (color.alpha() == 255)
        return {};
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(attribute), number(color.alphaF()));
}

QString pathData(const QPainterPath& path)
{
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        auto point = [](const QPainterPath::Element& e) { return number(e.x) + QLatin1Char(' ') + number(e.y); };
        switch (element.type) {
        case QPainterPath::MoveToElement:
            data += QStringLiteral("M") + point(element);
            break;
        case QPainterPath::LineToElement:
            data += QStringLiteral("L") + point(element);
            break;
        case QPainterPath::CurveToElement:
            // A cubic segment: this element and the next two data elements.
            data += QStringLiteral("C") + point(element) + QLatin1Char(' ') + point(path.elementAt(i + 1))
                + QLatin1Char(' ') + point(path.elementAt(i + 2));
            // Skips the two data elements already written as the curve's second and third points.
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // Ends the path data with a single Z.
    return data + QLatin1Char('Z');
}

} // namespace

QImage drawPicture(const Icon& icon, int side)
{
    // Painted premultiplied and converted to straight alpha before returning.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps canvas units to pixels: at side 16 the factor is 0.0625, so a 6-unit outline is drawn
    // 0.375 pixels wide.
    painter.scale(side / canvas, side / canvas);
    for (const Layer& layer : icon.layers) {
        // Gradient ends are in canvas units, since the painter's scale applies to the brush as
        // well.
        QLinearGradient fill(layer.fill.from, layer.fill.to);
        fill.setColorAt(0, layer.fill.first);
        fill.setColorAt(1, layer.fill.last);
        painter.setBrush(fill);
        if (layer.outline)
            painter.setPen(QPen(layer.outline->color, layer.outline->width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            painter.setPen(Qt::NoPen);
        painter.drawPath(layer.shape);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString svgDocument(const Icon& icon)
{
    QString defs, shapes;
    for (size_t i = 0; i < icon.layers.size(); ++i) {
        const Layer& layer = icon.layers[i];
        // Ids fill0, fill1 and so on are unique within the document and referenced below as
        // url(#fillN).
        const QString id = QStringLiteral("fill%1").arg(i);
        defs += QStringLiteral("    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" y1=\"%3\" x2=\"%4\" "
                               "y2=\"%5\">\n")
                    .arg(id, number(layer.fill.from.x()), number(layer.fill.from.y()), number(layer.fill.to.x()),
                        number(layer.fill.to.y()));
        defs += QStringLiteral("      <stop offset=\"0\" stop-color=\"%1\"%2/>\n")
                    .arg(colorText(layer.fill.first), opacityOf("stop-opacity", layer.fill.first));
        defs += QStringLiteral("      <stop offset=\"1\" stop-color=\"%1\"%2/>\n")
                    .arg(colorText(layer.fill.last), opacityOf("stop-opacity", layer.fill.last));
        defs += QStringLiteral("    </linearGradient>\n");
        QString stroke = QStringLiteral("none");
        if (layer.outline) {
            // The text closes the stroke attribute's quote itself and opens the next attributes,
            // so the template's closing quote ends stroke-linecap.
            stroke = colorText(layer.outline->color) + QStringLiteral("\" stroke-width=\"") + number(layer.outline->width)
                + QStringLiteral("\" stroke-linejoin=\"round\" stroke-linecap=\"round");
        }
        // Carries the path's fill rule across, so shapes with holes keep them in the SVG.
        const char* rule = layer.shape.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero";
        shapes += QStringLiteral("  <path d=\"%1\" fill=\"url(#%2)\" fill-rule=\"%3\" stroke=\"%4\"/>\n")
                      .arg(pathData(layer.shape), id, QLatin1String(rule), stroke);
    }
    // The one %1 fills width, height and the viewBox with 256.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
                          "  <defs>\n%2  </defs>\n%3</svg>\n")
        .arg(number(canvas), defs, shapes);
}

} // namespace icons
