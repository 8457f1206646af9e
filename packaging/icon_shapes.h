// The application icon as shapes in the unit square, the one description from which both the
// scalable icon and every painted size are made.
#pragma once

#include <QRgb>

#include <span>
#include <variant>

// Coordinates run from (0, 0) at the top left to (1, 1) at the bottom right, y downwards.
struct IconRect
{
    double x;
    double y;
    double width;
    double height;
    double cornerRadius;
};

struct IconCircle
{
    double cx;
    double cy;
    double radius;
};

// A band of the given width along a circle, with round ends. Angles are in degrees, counted
// counter-clockwise as seen on the screen from three o'clock, so 90 is straight up.
struct IconArc
{
    double cx;
    double cy;
    double radius;
    double width;
    double startAngle;
    double sweep;
};

using IconGeometry = std::variant<IconRect, IconCircle, IconArc>;

struct IconShape
{
    IconGeometry geometry;
    QRgb colour;
};

// In painting order: each shape covers the ones before it, and all lie within the first, the
// ground.
std::span<const IconShape> iconShapes();
