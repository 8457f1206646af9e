/*
 * Turns the shared shape list into SVG text, keeping the list's order because SVG also paints
 * later elements over earlier ones. Each shape goes by its variant alternative to a function that
 * returns one element, with unit coordinates scaled on the way. Unlike the painter, nothing is
 * snapped to pixels, as the size the document will be drawn at is not known here.
 */
#include "packaging/icon_svg.h"

#include "packaging/icon_shapes.h"

#include <QColor>
#include <QString>

#include <cmath>
#include <numbers>

namespace {

QString length(double unit)
{
    // Ten significant digits, with a decimal point in any locale; a ball's radius of 5.5/32 comes
    // out as 88.
    return QString::number(unit * IconSvgSize, 'g', 10);
}

QString fill(QRgb colour)
{
    return QStringLiteral("fill=\"%1\"").arg(QColor(colour).name());
}

QString rectElement(const IconRect &rect, QRgb colour)
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>")
            .arg(length(rect.x), length(rect.y), length(rect.width), length(rect.height),
                    length(rect.cornerRadius), fill(colour));
}

QString circleElement(const IconCircle &circle, QRgb colour)
{
    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" %4/>")
            .arg(length(circle.cx), length(circle.cy), length(circle.radius), fill(colour));
}

QString pointOnArc(const IconArc &arc, double angle)
{
    const double radians = angle * std::numbers::pi / 180;
    // The screen's y runs down, the angles' up.
    return length(arc.cx + arc.radius * std::cos(radians)) + QLatin1Char(' ')
            + length(arc.cy - arc.radius * std::sin(radians));
}

// A round-capped stroke along the arc is the band with round ends. SVG's sweep flag 1 turns
// clockwise on the screen, the arc's positive sweep the other way.
QString arcElement(const IconArc &arc, QRgb colour)
{
    // Zero axis rotation, then the large-arc flag, set only past half a turn. A full turn would
    // make both end points coincide, and SVG then draws nothing.
    const QString flags = QStringLiteral("0 %1 %2")
                                  .arg(std::abs(arc.sweep) > 180 ? 1 : 0)
                                  .arg(arc.sweep > 0 ? 0 : 1);
    // The glint of the ball at grid point (8, 8) becomes M 128 64 A 64 64 0 0 0 64 128, from above
    // the centre round to its left.
    return QStringLiteral("<path d=\"M %1 A %2 %2 %3 %4\" fill=\"none\" stroke=\"%5\" "
                          "stroke-width=\"%6\" stroke-linecap=\"round\"/>")
            .arg(pointOnArc(arc, arc.startAngle), length(arc.radius), flags,
                    pointOnArc(arc, arc.startAngle + arc.sweep), QColor(colour).name(),
                    length(arc.width));
}

QString shapeElement(const IconShape &shape)
{
    if (const auto *rect = std::get_if<IconRect>(&shape.geometry))
        return rectElement(*rect, shape.colour);
    if (const auto *circle = std::get_if<IconCircle>(&shape.geometry))
        return circleElement(*circle, shape.colour);
    // An alternative added to IconGeometry without a branch above would still compile, but throw
    // std::bad_variant_access here.
    return arcElement(std::get<IconArc>(shape.geometry), shape.colour);
}

} // namespace

QByteArray iconSvg()
{
    const QString size = QString::number(IconSvgSize);
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
                          .arg(size);
    for (const IconShape &shape : iconShapes())
        svg += QStringLiteral("  ") + shapeElement(shape) + QLatin1Char('\n');
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}
