#include "pictures/pictures.h"
#include "pictures/pixel_art.h"

#include <array>

namespace {

struct BallColours
{
    QRgb base;
    QRgb light;
    QRgb highlight;
};

// Indexed by colour number; 0 is the grey ball that stands for "no colour".
constexpr std::array<BallColours, 6> Palette{ {
        { qRgb(198, 195, 198), qRgb(231, 227, 231), qRgb(255, 255, 255) },
        { qRgb(255, 0, 0), qRgb(255, 130, 132), qRgb(255, 195, 198) },
        { qRgb(0, 0, 255), qRgb(132, 130, 255), qRgb(198, 195, 255) },
        { qRgb(206, 203, 0), qRgb(239, 235, 0), qRgb(255, 255, 198) },
        { qRgb(0, 195, 0), qRgb(0, 227, 0), qRgb(140, 255, 140) },
        { qRgb(255, 130, 0), qRgb(255, 195, 132), qRgb(255, 227, 198) },
} };

constexpr QRgb Outline = qRgb(0, 0, 0);
constexpr QRgb Shadow = qRgb(132, 130, 132);

constexpr bool inBall(int x, int y)
{
    return inDisc(x, y, 15, 15, 175);
}

// The light falls from the upper left, so the light patch and its highlight sit off centre
// toward it and the shadow spills out to the lower right.
constexpr bool inLight(int x, int y)
{
    // The lone extra pixel rounds off the patch's flat top where it faces the light.
    return inDisc(x, y, 12.5, 12.5, 57) || (x == 11 && y == 5);
}

constexpr bool inHighlight(int x, int y)
{
    return inDisc(x, y, 9.5, 9.5, 7.5);
}

constexpr bool inShadow(int x, int y)
{
    // The diagonal cut keeps the shadow off the lit side, where it would read as a second rim.
    return inDisc(x, y, 17, 18, 169) && !inBall(x, y) && (x - 15) + (y - 15) >= 4;
}

constexpr bool onOutline(int x, int y)
{
    return inBall(x, y)
            && (!inBall(x - 1, y) || !inBall(x + 1, y) || !inBall(x, y - 1) || !inBall(x, y + 1));
}

} // namespace

QImage colourBall(int colour)
{
    // A colour number the board does not know is drawn as the grey ball rather than read from
    // outside the palette.
    const BallColours &colours =
            Palette.at(colour >= 0 && colour < int(Palette.size()) ? colour : 0);
    QImage image = blankPicture(32);
    fillWhere(image, Shadow, inShadow);
    fillWhere(image, colours.base, inBall);
    fillWhere(image, colours.light, inLight);
    fillWhere(image, colours.highlight, inHighlight);
    fillWhere(image, Outline, onOutline);
    return image;
}
