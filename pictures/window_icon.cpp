#include "pictures/peg.h"
#include "pictures/pictures.h"

#include <array>

namespace {

// Window managers show the icon on any background, so its ground is solid, not transparent.
constexpr QRgb Ground = qRgb(236, 233, 216);
constexpr PegColours Ball{ qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(160, 160, 160) };

// Moves the peg from its place on a key spot into one of the icon's four corners.
constexpr std::array<PixelPoint, 4> Corners{ { { -5, -3 }, { 12, -3 }, { -5, 14 }, { 12, 14 } } };

} // namespace

QImage windowIconPicture()
{
    QImage image = blankPicture(32);
    image.fill(Ground);
    for (const PixelPoint corner : Corners)
        drawPeg(image, Ball, corner);
    return image;
}

QImage noIconPicture()
{
    return blankPicture(32);
}
