#include "pictures/pictures.h"
#include "pictures/pixel_art.h"

#include <cstdlib>

namespace {

// Black, the darkest there is: against the darkest ball, the blue one seen as grey, it still
// stands out by a third of the lightness scale.
constexpr QRgb MarkColour = qRgb(0, 0, 0);

// Every mark is centred on the ball's middle pixel (15, 15) and keeps at least one pixel of
// the ball between itself and the highlight, which lies up and to the left of it.
constexpr bool onHorizontalBar(int x, int y)
{
    return std::abs(y - 15) <= 1 && std::abs(x - 15) <= 7;
}

constexpr bool onUprightBar(int x, int y)
{
    return onHorizontalBar(y, x);
}

// The cross is both bars at once, so that it differs from each by the whole arm the bar lacks.
constexpr bool onCross(int x, int y)
{
    return onHorizontalBar(x, y) || onUprightBar(x, y);
}

// Smaller than the bars, since a wider ring would run into the highlight; its hole is small so
// that the ring is as bold as the bars.
constexpr bool onRing(int x, int y)
{
    return inDisc(x, y, 15, 15, 17) && !inDisc(x, y, 15, 15, 2);
}

// Rising to the right, as the stroke is written; five pixels to a row, so that the diagonal
// stroke looks as thick as the bars.
constexpr bool onSlash(int x, int y)
{
    return std::abs((x - 15) + (y - 15)) <= 2 && std::abs(x - y) <= 11;
}

bool onMark(int colour, int x, int y)
{
    switch (colour) {
    case 1:
        return onHorizontalBar(x, y);
    case 2:
        return onUprightBar(x, y);
    case 3:
        return onCross(x, y);
    case 4:
        return onRing(x, y);
    case 5:
        return onSlash(x, y);
    default:
        return false;
    }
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
