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
};

// Drawn on first use; needs a running QGuiApplication. The set for the application's palette:
// on a dark face, the unscored spot drawn for it.
const PictureSet &pictureSet();

// The ball picture with the mark of colour drawn over it; the picture itself for 0.
QPixmap withMark(const QPixmap &ball, int colour);

// Which of the set's pictures this is (images share them, so identity tells).
enum class PictureKind { Ball, EmptyHole, UnscoredSpot, NoHit, WhitePeg, BlackPeg, Other };
struct PictureIdentity
{
    PictureKind kind;
    int colour; // for a ball: 0 grey, 1 to 5 the colours
};
PictureIdentity identify(const QPixmap &picture);
