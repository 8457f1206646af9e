#include "pictures/pictures.h"
#include "pictures/pixel_art.h"

#include <cstdlib>

namespace {

// Black, the darkest there is: against the darkest ball, the blue one seen as grey, it still
// stands out by a third of the lightness scale.
constexpr QRgb MarkColour = qRgb(0, 0, 0);

// Every mark is centred on the ball's middle pixel (15, 15), the ring within half a pixel of
// it, and keeps at least one pixel of the ball between itself and the highlight, which lies up and to the left of it. The five are
// of five kinds, none another turned or mirrored, since a player who tells them by shape alone
// should not have to judge an angle.
constexpr bool onBar(int x, int y)
{
    return std::abs(y - 15) <= 1 && std::abs(x - 15) <= 8;
}

// As large as the highlight lets it be, with a hole six pixels across, so that it never reads
// as a dot. Ten pixels across, it has no middle pixel: its middle is half a pixel down and to
// the right of the ball's, away from the highlight, which leaves it room to be that large.
constexpr bool onRing(int x, int y)
{
    return inDisc(x, y, 15.5, 15.5, 22.5) && !inDisc(x, y, 15.5, 15.5, 6.5);
}

// The upright cross: two arms as thick as the bar, each shorter than it, so that the cross
// differs from the bar at both ends as well as by its upright arm.
constexpr bool onCrossArm(int x, int y)
{
    return std::abs(y - 15) <= 1 && std::abs(x - 15) <= 6;
}

constexpr bool onCross(int x, int y)
{
    return onCrossArm(x, y) || onCrossArm(y, x);
}

// Pointing up, away from the highlight beside its apex; one pixel wider every second row.
constexpr bool onTriangle(int x, int y)
{
    return y >= 9 && y <= 21 && 2 * std::abs(x - 15) <= y - 9;
}

// Solid, so that it differs from the ring by the ring's hole.
constexpr bool onDot(int x, int y)
{
    return inDisc(x, y, 15, 15, 13);
}

bool onMark(int colour, int x, int y)
{
    switch (colour) {
    case 1:
        return onBar(x, y);
    case 2:
        return onRing(x, y);
    case 3:
        return onTriangle(x, y);
    case 4:
        return onCross(x, y);
    case 5:
        return onDot(x, y);
    default:
        return false;
    }
}

// A switched-off colour's mark is struck through, the way a thing that is off is crossed out:
// one stroke rising to the right across the ball, kept inside its outline and well clear of
// the highlight, with a gap of the ball's own colour on each side where it crosses the mark,
// so that the stroke shows as a stroke even over the mark.
constexpr bool onStrike(int x, int y)
{
    return std::abs(x + y - 30) <= 1 && inDisc(x, y, 15, 15, 121);
}

constexpr bool inStrikeGap(int x, int y)
{
    return std::abs(x + y - 30) <= 2 && inDisc(x, y, 15, 15, 121);
}

void drawMark(QImage &image, int colour)
{
    fillWhere(image, MarkColour, [colour](int x, int y) { return onMark(colour, x, y); });
}

} // namespace

QImage colourMark(int colour)
{
    QImage image = blankPicture(32);
    drawMark(image, colour);
    return image;
}

QImage markedBall(const QImage &ball, int colour)
{
    QImage image = ball.convertToFormat(QImage::Format_ARGB32);
    drawMark(image, colour);
    return image;
}

QImage struckMarkedBall(const QImage &ball, int colour)
{
    QImage image = ball.convertToFormat(QImage::Format_ARGB32);
    if (colour < 1 || colour > 5)
        return image;
    fillWhere(image, MarkColour,
            [colour](int x, int y) { return onMark(colour, x, y) && !inStrikeGap(x, y); });
    fillWhere(image, MarkColour, onStrike);
    return image;
}
