#include "pictures/peg.h"

#include <array>

namespace {

constexpr bool inPeg(int x, int y)
{
    return inDisc(x, y, 11.5, 9.5, 38);
}

// The peg's own outline, dropped one pixel right and two down, showing only on the side away
// from the light.
constexpr bool inPegShadow(int x, int y)
{
    return inPeg(x - 1, y - 2) && !inPeg(x, y) && (x - 11.5) + (y - 9.5) >= 5;
}

constexpr bool onPegEdge(int x, int y)
{
    return inPeg(x, y)
            && (!inPeg(x - 1, y) || !inPeg(x + 1, y) || !inPeg(x, y - 1) || !inPeg(x, y + 1));
}

// Light from the upper left catches the peg just inside that edge.
constexpr std::array<PixelPoint, 8> Glint{ { { 7, 10 }, { 7, 9 }, { 7, 8 }, { 8, 7 }, { 9, 6 },
        { 10, 5 }, { 11, 5 }, { 12, 5 } } };

} // namespace

void drawPeg(QImage &image, const PegColours &colours, PixelPoint offset)
{
    fillWhere(image, colours.shadow,
            [offset](int x, int y) { return inPegShadow(x - offset.x, y - offset.y); });
    fillWhere(image, colours.body,
            [offset](int x, int y) { return inPeg(x - offset.x, y - offset.y); });
    plotPoints(image, colours.glint, Glint, offset);
}

void drawPegOutline(QImage &image, QRgb colour)
{
    fillWhere(image, colour, onPegEdge);
}
