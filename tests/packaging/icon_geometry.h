// What the icon's description shows where, worked out from the geometry of its shapes, to judge
// a painted icon by, pixel by pixel. Points are in the unit square, as the shapes are.
#pragma once

#include "packaging/icon_shapes.h"

#include <QPointF>
#include <QRgb>

#include <cstddef>
#include <optional>
#include <vector>

// The signed distance from a point to the shape's edge, negative inside.
double signedDistance(const IconGeometry &geometry, QPointF p);

// The point of the arc's middle line at an angle, in degrees as the arc counts them.
QPointF pointOnArc(const IconArc &arc, double angle);

// What the description shows at a point: the topmost shape there (none outside them all), and
// how far the point lies from the nearest edge that can show there, the topmost shape's own or
// one of a shape above it. Shapes in `below` and higher are left out.
struct Seen
{
    std::optional<std::size_t> shape;
    double clearance;
};

Seen seenAt(QPointF p, std::size_t below = iconShapes().size());

// How near a point comes to the nearest of the shapes drawn after the given one.
double distanceToShapesAbove(QPointF p, std::size_t shape);

// A shape's colour; transparent for none.
QRgb colourOf(std::optional<std::size_t> shape);

// The centre of pixel (x, y) of an icon of the given size.
QPointF pixelCentre(int x, int y, int size);

// For each shape, the point where it shows farthest from any edge: the place to look for it.
struct Middle
{
    QPointF point;
    double clearance = -1;
};

const std::vector<Middle> &shapeMiddles();
