#include "pictures/peg.h"
#include "pictures/pictures.h"

#include <array>

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb DarkGrey = qRgb(66, 65, 66);
constexpr QRgb PegShadow = qRgb(165, 162, 165);

// A white glint would vanish on a white peg, so it takes a dark one, and a speck at the centre
// marks it as a peg rather than an empty white disc.
constexpr std::array<PixelPoint, 3> WhitePegSpeck{ { { 11, 9 }, { 12, 9 }, { 11, 10 } } };

} // namespace

QImage blackKeyPeg()
{
    QImage image = blankPicture(24);
    drawPeg(image, { Black, White, PegShadow });
    return image;
}

QImage whiteKeyPeg()
{
    QImage image = blankPicture(24);
    drawPeg(image, { White, DarkGrey, PegShadow });
    plotPoints(image, DarkGrey, WhitePegSpeck);
    return image;
}

QImage outlinedWhiteKeyPeg()
{
    QImage image = whiteKeyPeg();
    drawPegOutline(image, Black);
    return image;
}
