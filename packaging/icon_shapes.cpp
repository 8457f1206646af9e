#include "packaging/icon_shapes.h"

#include <array>

namespace {

// The shapes are laid out on the 32 x 32 grid of the window's own icon. The balls stand 16 grid
// lines apart, so that at 16, 22, 24 and 48 pixels as well their centres fall alike on the pixel
// grid, and all four are drawn the same.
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
// The light comes from the upper left, so the shadow falls to the lower right. At 16 and 22
// pixels a shadow dropped by less would snap under its ball and vanish.
constexpr double ShadowRight = 1.5;
constexpr double ShadowDown = 1.5;

// Each corner is rounded about the middle of the ball in it, which so keeps its margin to the
// edge all round; at 16 pixels the rounding still leaves the corner pixel clear.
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
