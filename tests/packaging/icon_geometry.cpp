/*
 * Measures how far a point lies from the edge of each icon shape and works out from that which
 * shape shows there. signedDistance picks the formula for the geometry's kind, and seenAt applies
 * it down the list of shapes, where a later entry covers the earlier ones. findMiddles samples
 * seenAt over a grid, and shapeMiddles keeps the result for later calls.
 */
#include "icon_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

double rectDistance(const IconRect &rect, QPointF p)
{
    const double r = rect.cornerRadius;
    // qx and qy measure past the rectangle shrunk by the corner radius; taking r off again rounds
    // the corners. In a unit square with r 0.25, the point (0.5, 0.1) gives qx -0.25 and qy 0.15,
    // hence 0.15 - 0.25 = -0.1, a tenth inside.
    const double qx = std::abs(p.x() - (rect.x + rect.width / 2)) - rect.width / 2 + r;
    const double qy = std::abs(p.y() - (rect.y + rect.height / 2)) - rect.height / 2 + r;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

double circleDistance(const IconCircle &circle, QPointF p)
{
    return std::hypot(p.x() - circle.cx, p.y() - circle.cy) - circle.radius;
}

double arcDistance(const IconArc &arc, QPointF p)
{
    const double dx = p.x() - arc.cx;
    const double dy = p.y() - arc.cy;
    const double start = arc.sweep >= 0 ? arc.startAngle : arc.startAngle + arc.sweep;
    const double angle = std::atan2(-dy, dx) * 180 / std::numbers::pi;
    // The 720 keeps a negative difference from giving a negative remainder: with start 300, an
    // angle of -30 becomes 390, so 30 degrees along.
    const double along = std::fmod(angle - start + 720, 360);
    if (along <= std::abs(arc.sweep))
        return std::abs(std::hypot(dx, dy) - arc.radius) - arc.width / 2;
    // Past either end the nearest edge is that of a round cap, half the width around the end
    // point.
    const QPointF first = pointOnArc(arc, arc.startAngle) - p;
    const QPointF last = pointOnArc(arc, arc.startAngle + arc.sweep) - p;
    return std::min(std::hypot(first.x(), first.y()), std::hypot(last.x(), last.y()))
            - arc.width / 2;
}

} // namespace

QPointF pointOnArc(const IconArc &arc, double angle)
{
    const double radians = angle * std::numbers::pi / 180;
    return { arc.cx + arc.radius * std::cos(radians), arc.cy - arc.radius * std::sin(radians) };
}

double signedDistance(const IconGeometry &geometry, QPointF p)
{
    if (const auto *rect = std::get_if<IconRect>(&geometry))
        return rectDistance(*rect, p);
    if (const auto *circle = std::get_if<IconCircle>(&geometry))
        return circleDistance(*circle, p);
    return arcDistance(std::get<IconArc>(geometry), p);
}

Seen seenAt(QPointF p, std::size_t below)
{
    const auto shapes = iconShapes();
    Seen seen{ std::nullopt, std::numeric_limits<double>::infinity() };
    // Topmost first, stopping at the first shape that holds the point, since the edges beneath it
    // are hidden. With `below` 0 no shape is tried and the clearance stays infinite.
    for (std::size_t i = below; i-- > 0;) {
        const double distance = signedDistance(shapes[i].geometry, p);
        seen.clearance = std::min(seen.clearance, std::abs(distance));
        if (distance < 0) {
            seen.shape = i;
            break;
        }
    }
    return seen;
}

double distanceToShapesAbove(QPointF p, std::size_t shape)
{
    const auto shapes = iconShapes();
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = shape + 1; i < shapes.size(); ++i)
        nearest = std::min(nearest, std::abs(signedDistance(shapes[i].geometry, p)));
    return nearest;
}

QRgb colourOf(std::optional<std::size_t> shape)
{
    return shape ? iconShapes()[*shape].colour : qRgba(0, 0, 0, 0);
}

QPointF pixelCentre(int x, int y, int size)
{
    return { (x + 0.5) / size, (y + 0.5) / size };
}

namespace {

std::vector<Middle> findMiddles()
{
    constexpr int Samples = 512;
    std::vector<Middle> middles(iconShapes().size());
    for (int y = 0; y < Samples; ++y) {
        for (int x = 0; x < Samples; ++x) {
            const QPointF p = pixelCentre(x, y, Samples);
            const Seen seen = seenAt(p);
            // Clearance starts at -1, so the first sample that shows a shape is taken even at 0; a
            // shape seen at no sample keeps -1.
            if (seen.shape && seen.clearance > middles[*seen.shape].clearance)
                middles[*seen.shape] = { p, seen.clearance };
        }
    }
    return middles;
}

} // namespace

const std::vector<Middle> &shapeMiddles()
{
    static const std::vector<Middle> found = findMiddles();
    return found;
}
