#include "packaging/icon_shapes.h"

#include <array>

namespace {

// The shapes are laid out on a 32 x 32 grid, the size at which the icon was first drawn, so
// that at 16, 32 and 64 pixels every ball's edge falls between two pixels.
constexpr double Grid = 32;

constexpr double units(double gridUnits)
{
    return gridUnits / Grid;
}

// The colours of the window's own icon, so that the installed icon and the title bar's agree.
constexpr QRgb Ground = qRgb(236, 233, 216);
constexpr QRgb Ball = qRgb(0, 0, 0);
constexpr QRgb Glint = qRgb(255, 255, 255);
constexpr QRgb Shadow = qRgb(160, 160, 160);

constexpr double BallRadius = 5.5;
// The light comes from the upper left, so the shadow falls to the lower right.
constexpr double ShadowRight = 1.5;
constexpr double ShadowDown = 1.5;

// A ground with corners as round as the balls in them: each corner ball keeps the same margin
// to the rounded edge all around.
constexpr IconShape GroundShape{ IconRect{ 0, 0, 1, 1, units(8) }, Ground };

constexpr std::array<double, 2> BallCentres{ 8, 24 };

constexpr std::array<IconShape, 3> ball(double cx, double cy)
{
    return { {
            { IconCircle{ units(cx + ShadowRight), units(cy + ShadowDown), units(BallRadius) },
                    Shadow },
            { IconCircle{ units(cx), units(cy), units(BallRadius) }, Ball },
            // Just inside the lit edge, from the top round to the left.
            { IconArc{ units(cx), units(cy), units(BallRadius - 1.5), units(1), 90, 90 }, Glint },
    } };
}

constexpr std::array<IconShape, 13> Shapes = [] {
    std::array<IconShape, 13> shapes{};
    std::size_t next = 0;
    shapes[next++] = GroundShape;
    for (const double cy : BallCentres) {
        for (const double cx : BallCentres) {
            for (const IconShape &shape : ball(cx, cy))
                shapes[next++] = shape;
        }
    }
    return shapes;
}();

} // namespace

std::span<const IconShape> iconShapes()
{
    return Shapes;
}
