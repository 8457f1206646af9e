// The pictures the windows hold, drawn once per run and shared by every image that shows them.
#pragma once

#include <QPixmap>

#include <array>

struct PictureSet
{
    std::array<QPixmap, 6> balls; // 0 the grey ball, then the five colour balls
    QPixmap emptyHole;
    QPixmap unscoredSpot;
    QPixmap noHit;
    QPixmap whitePeg;
    QPixmap blackPeg;
    QPixmap icon;
    std::array<QPixmap, 6> marks; // 1 to 5: the colours' marks; 0 none
    // How the pictures show while the marks are on.
    std::array<QPixmap, 6> markedBalls; // 1 to 5: each colour's ball with its mark
    std::array<QPixmap, 6> struckBalls; // 1 to 5: the grey ball with that colour's mark struck
    QPixmap markedWhitePeg;
    QPixmap markedUnscoredSpot;
};

// Drawn on first use; needs a running QGuiApplication. The set for the application's palette:
// on a dark face, the unscored spot drawn for it.
const PictureSet &pictureSet();

// The picture as it shows while the marks are on, standing for colour (0 for none): a colour
// ball with its mark, the grey ball of a switched-off colour with that colour's mark struck
// through, the white peg outlined, the unscored spot hollow; any other picture itself.
QPixmap withMark(const QPixmap &picture, int colour);

// Which of the set's pictures this is (images share them, so identity tells).
enum class PictureKind { Ball, EmptyHole, UnscoredSpot, NoHit, WhitePeg, BlackPeg, Other };
struct PictureIdentity
{
    PictureKind kind;
    int colour; // for a ball: 0 grey, 1 to 5 the colours
};
PictureIdentity identify(const QPixmap &picture);
