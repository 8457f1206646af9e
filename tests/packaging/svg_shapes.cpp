/*
 * Reads an SVG file into a flat list of elements and checks a single element against a shape of
 * the icon. The shapes are in the unit square, so svgMismatch scales each measure by the viewBox
 * side, which viewBoxSide supplies. Its result is a text that names what failed, empty when the
 * element matches.
 */
#include "svg_shapes.h"

#include "icon_geometry.h"

#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace {

bool near(double svgValue, double unitValue, double side)
{
    // The tolerance grows with the side, so it is the same share of the icon at any scale. A
    // missing or malformed number arrives as NaN, and NaN fails this comparison, so it counts as a
    // mismatch.
    return std::abs(svgValue - unitValue * side) < 1e-6 * side;
}

} // namespace

SvgDocument readSvg(const QString &path)
{
    SvgDocument document;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        document.error = path + " cannot be read";
        return document;
    }
    QXmlStreamReader xml(&file);
    // The first start element is the root; later ones join the shapes whatever their depth, so a
    // group or a title would count as a shape too.
    bool inRoot = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const SvgElement element{ xml.name().toString(), xml.namespaceUri().toString(),
            xml.attributes() };
        if (inRoot)
            document.shapes.push_back(element);
        else
            document.root = element;
        inRoot = true;
    }
    // A parse error also ends the loop above, so the elements read before it stay in the document
    // beside the error.
    if (xml.hasError())
        document.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return document;
}

double viewBoxSide(const SvgElement &root)
{
    // Repeated spaces are tolerated, commas are not. The two sides are compared as text, so "0 0
    // 64 64.0" gives 0.
    const QStringList parts = root.text("viewBox").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4 || parts[0] != QLatin1String("0") || parts[1] != QLatin1String("0")
            || parts[2] != parts[3])
        return 0;
    return parts[2].toDouble();
}

QString svgMismatch(const SvgElement &element, const IconShape &shape, double side)
{
    // The name has the form #rrggbb in lower case, without alpha; the file must spell its colours
    // the same way, as they are compared as text.
    const QString colour = QColor(shape.colour).name();
    if (const auto *rect = std::get_if<IconRect>(&shape.geometry)) {
        // SVG uses rx for a missing ry, so ry may be left out but must agree when given.
        const bool same = element.name == QLatin1String("rect")
                && near(element.number("x"), rect->x, side)
                && near(element.number("y"), rect->y, side)
                && near(element.number("width"), rect->width, side)
                && near(element.number("height"), rect->height, side)
                && near(element.number("rx"), rect->cornerRadius, side)
                && (element.text("ry").isEmpty()
                        || near(element.number("ry"), rect->cornerRadius, side))
                && element.text("fill") == colour;
        return same ? QString() : QStringLiteral("not the rectangle in ") + colour;
    }
    if (const auto *circle = std::get_if<IconCircle>(&shape.geometry)) {
        const bool same = element.name == QLatin1String("circle")
                && near(element.number("cx"), circle->cx, side)
                && near(element.number("cy"), circle->cy, side)
                && near(element.number("r"), circle->radius, side)
                && element.text("fill") == colour;
        return same ? QString() : QStringLiteral("not the circle in ") + colour;
    }
    const IconArc &arc = std::get<IconArc>(shape.geometry);
    // "M x y A rx ry rotation large-arc sweep x y": a round-capped stroke along the arc.
    static const QRegularExpression path(
            QStringLiteral("^M ([-\\d.e]+) ([-\\d.e]+) A ([\\d.e]+) ([\\d.e]+) 0 ([01]) ([01]) "
                           "([-\\d.e]+) ([-\\d.e]+)$"));
    // The pattern is strict about layout: absolute commands, single spaces, no rotation and one
    // arc. An equivalent path written otherwise is refused.
    const QRegularExpressionMatch match = path.match(element.text("d"));
    if (element.name != QLatin1String("path") || !match.hasMatch())
        return QStringLiteral("not an arc path: ") + element.text("d");
    const auto value = [&match](int i) { return match.captured(i).toDouble(); };
    const QPointF start = pointOnArc(arc, arc.startAngle);
    const QPointF end = pointOnArc(arc, arc.startAngle + arc.sweep);
    // Captures 1 and 2 are the start, 3 and 4 the radii, 5 and 6 the flags, 7 and 8 the end. A
    // sweep of 60 needs flags 0 and 0, one of -270 needs 1 and 1. The fill must be "none", since
    // SVG would otherwise fill the path in black.
    const bool same = near(value(1), start.x(), side) && near(value(2), start.y(), side)
            && near(value(3), arc.radius, side) && near(value(4), arc.radius, side)
            && value(5) == (std::abs(arc.sweep) > 180 ? 1 : 0)
            // SVG's sweep flag 1 turns clockwise on the screen.
            && value(6) == (arc.sweep > 0 ? 0 : 1) && near(value(7), end.x(), side)
            && near(value(8), end.y(), side) && element.text("fill") == QLatin1String("none")
            && element.text("stroke") == colour
            && near(element.number("stroke-width"), arc.width, side)
            && element.text("stroke-linecap") == QLatin1String("round");
    return same ? QString() : QStringLiteral("not the arc in ") + colour;
}
