#include "pictures/pictures.h"
#include "pictures/pixel_art.h"

#include <array>

namespace {

constexpr QRgb HoleDark = qRgb(112, 112, 112);
constexpr QRgb HoleRim = qRgb(248, 248, 248);
constexpr QRgb Dot = qRgb(0, 0, 0);
constexpr QRgb ArcShade = qRgb(165, 162, 165);
constexpr QRgb ArcLit = qRgb(255, 255, 255);

constexpr bool inHole(int x, int y)
{
    return inDisc(x, y, 14, 15, 55);
}

constexpr bool touchesHole(int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (inHole(x + dx, y + dy))
                return true;
        }
    }
    return false;
}

// The hole is sunk into the board: light catches only its far lower-right lip, which a
// transparent gap keeps apart from the dark so the two do not merge into one blob.
constexpr bool onRim(int x, int y)
{
    return inDisc(x, y, 14, 15, 109) && !touchesHole(x, y) && y >= 13 && x >= 9;
}

// The key-peg spot is a dimple of the same light: shaded on its upper-left lip, lit on its
// lower-right one.
constexpr std::array<PixelPoint, 7> ShadedArc{ { { 8, 8 }, { 8, 9 }, { 8, 10 }, { 9, 7 }, { 10, 6 },
        { 11, 6 }, { 12, 6 } } };

// The shaded arc turned half a turn about the dot's centre (11.5, 9.5).
constexpr std::array<PixelPoint, 7> LitArc = [] {
    std::array<PixelPoint, 7> points{};
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = { 23 - ShadedArc[i].x, 19 - ShadedArc[i].y };
    return points;
}();

// Shares its centre with the key peg's disc, so a scored peg hides the dot completely.
constexpr bool inDot(int x, int y)
{
    return inDisc(x, y, 11.5, 9.5, 10);
}

// The middle of the dot, left out of a hollow one: four pixels across, so that the dot becomes
// a ring rather than a disc with a speck in it.
constexpr bool inDotMiddle(int x, int y)
{
    return inDisc(x, y, 11.5, 9.5, 2.5);
}

// The dot's own outermost pixels.
constexpr bool onDotRim(int x, int y)
{
    return inDot(x, y)
            && (!inDot(x - 1, y) || !inDot(x + 1, y) || !inDot(x, y - 1) || !inDot(x, y + 1));
}

QImage spotArcs()
{
    QImage image = blankPicture(24);
    plotPoints(image, ArcShade, ShadedArc);
    plotPoints(image, ArcLit, LitArc);
    return image;
}

} // namespace

QImage emptyHole()
{
    QImage image = blankPicture(32);
    fillWhere(image, HoleDark, inHole);
    fillWhere(image, HoleRim, onRim);
    return image;
}

QImage unscoredSpot()
{
    QImage image = spotArcs();
    fillWhere(image, Dot, inDot);
    return image;
}

QImage unscoredSpotOnDarkFace()
{
    QImage image = unscoredSpot();
    fillWhere(image, ArcShade, onDotRim);
    return image;
}

QImage noHitPicture()
{
    return spotArcs();
}

QImage hollowUnscoredSpot()
{
    QImage image = unscoredSpot();
    fillWhere(image, qRgba(0, 0, 0, 0), inDotMiddle);
    return image;
}

QImage hollowUnscoredSpotOnDarkFace()
{
    QImage image = unscoredSpotOnDarkFace();
    fillWhere(image, qRgba(0, 0, 0, 0), inDotMiddle);
    return image;
}
