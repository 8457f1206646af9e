#include "packaging/icon_painter.h"

#include "packaging/icon_shapes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// An edge that falls inside a pixel smears over it as a half-tone; on the boundary between two
// pixels it stays a clean step.
double snappedEdge(double unit, int size)
{
    return std::round(unit * size);
}

// A round shape's centre goes to the nearest pixel corner or pixel middle, the only places
// around which a whole number of pixels lies evenly.
double snappedCentre(double unit, int size)
{
    return std::round(unit * size * 2) / 2;
}

// The whole number of pixels nearest the shape's own diameter that puts both edges between
// pixels around its centre: even around a pixel corner, odd around a pixel's middle.
double snappedDiameter(double nominal, double centre)
{
    const double parity = centre == std::floor(centre) ? 0 : 1;
    const double diameter = 2 * std::floor((nominal - parity) / 2 + 0.5) + parity;
    return std::max(diameter, 2 - parity);
}

QPainterPath rectPath(const IconRect &rect, int size)
{
    const double left = snappedEdge(rect.x, size);
    const double top = snappedEdge(rect.y, size);
    const QRectF snapped(QPointF(left, top),
            QPointF(snappedEdge(rect.x + rect.width, size),
                    snappedEdge(rect.y + rect.height, size)));
    QPainterPath path;
    const double radius = rect.cornerRadius * size;
    path.addRoundedRect(snapped, radius, radius);
    return path;
}

QPainterPath circlePath(const IconCircle &circle, int size)
{
    const QPointF centre(snappedCentre(circle.cx, size), snappedCentre(circle.cy, size));
    const double nominal = 2 * circle.radius * size;
    QPainterPath path;
    // The two axes may round to diameters one pixel apart; a pixel's worth of ellipse shows
    // less than an edge that blurs.
    path.addEllipse(centre, snappedDiameter(nominal, centre.x()) / 2,
            snappedDiameter(nominal, centre.y()) / 2);
    return path;
}

QRectF squareAround(QPointF centre, double radius)
{
    return { centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius) };
}

// Angles count counter-clockwise on the screen, whose y runs down.
QPointF pointOnCircle(QPointF centre, double radius, double angle)
{
    const double radians = angle * std::numbers::pi / 180;
    return centre + radius * QPointF(std::cos(radians), -std::sin(radians));
}

// The arc shares its ball's centre and so snaps the way the ball does; it is never thinner
// than a pixel, which would only tint the pixels it crosses. The band is traced along its own
// circles rather than stroked, whose offset curves stray by a fifth of a pixel at 512.
QPainterPath arcPath(const IconArc &arc, int size)
{
    const QPointF centre(snappedCentre(arc.cx, size), snappedCentre(arc.cy, size));
    const double radius = arc.radius * size;
    const double halfWidth = std::max(arc.width * size, 1.0) / 2;
    const double end = arc.startAngle + arc.sweep;
    const double turn = arc.sweep >= 0 ? 180 : -180;
    const QPointF endMiddle = pointOnCircle(centre, radius, end);
    const QPointF startMiddle = pointOnCircle(centre, radius, arc.startAngle);
    QPainterPath band;
    band.arcMoveTo(squareAround(centre, radius + halfWidth), arc.startAngle);
    band.arcTo(squareAround(centre, radius + halfWidth), arc.startAngle, arc.sweep);
    band.arcTo(squareAround(endMiddle, halfWidth), end, turn);
    band.arcTo(squareAround(centre, radius - halfWidth), end, -arc.sweep);
    band.arcTo(squareAround(startMiddle, halfWidth), arc.startAngle + 180, turn);
    band.closeSubpath();
    return band;
}

QPainterPath shapePath(const IconGeometry &geometry, int size)
{
    if (const auto *rect = std::get_if<IconRect>(&geometry))
        return rectPath(*rect, size);
    if (const auto *circle = std::get_if<IconCircle>(&geometry))
        return circlePath(*circle, size);
    return arcPath(std::get<IconArc>(geometry), size);
}

} // namespace

QImage paintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const IconShape &shape : iconShapes()) {
        painter.setBrush(QColor(shape.colour));
        painter.drawPath(shapePath(shape.geometry, size));
        // The rest lie on the first. A shape that snapping has moved over the ground's edge
        // is cut off there rather than smudging the transparent corner.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
