// Every picture of the game, drawn pixel by pixel on a transparent ground.
#pragma once

#include <QImage>

// Colour ball c (1 red, 2 blue, 3 yellow, 4 green, 5 orange) or, for 0, the grey ball; 32 x 32.
QImage colourBall(int colour);
QImage emptyHole(); // 32 x 32
QImage unscoredSpot(); // 24 x 24
// The unscored spot for a dark face, where its black dot would vanish and the spot would read
// as scored without a hit: the dot's rim is grey, its middle still black. 24 x 24.
QImage unscoredSpotOnDarkFace();
QImage noHitPicture(); // 24 x 24
QImage whiteKeyPeg(); // 24 x 24
QImage blackKeyPeg(); // 24 x 24
QImage windowIconPicture(); // 32 x 32, fully opaque

// The mark that tells colour c (1 to 5) by its shape, for players who cannot tell the colours
// apart: 1 a bar, 2 a ring, 3 a triangle, 4 a cross, 5 a dot. Dark pixels on a transparent
// 32 x 32 ground, centred on the ball; nothing for any other number.
QImage colourMark(int colour);
// The ball picture with the mark of colour c drawn over it.
QImage markedBall(const QImage &ball, int colour);
// The ball picture with the mark of colour c struck through: a switched-off colour's ball, so
// that off differs from on by more than the colour. The picture itself for no colour.
QImage struckMarkedBall(const QImage &ball, int colour);

// The key-peg pictures the marks change, for players who cannot go by lightness alone: the white
// peg with a dark outline all round, and the unscored spot hollow, so that it differs from a
// black peg by its shape as well as its size. 24 x 24.
QImage outlinedWhiteKeyPeg();
QImage hollowUnscoredSpot();
QImage hollowUnscoredSpotOnDarkFace();
// For a window that shows no icon: a window manager shows a window without one with the
// program's icon instead. 32 x 32, every pixel transparent.
QImage noIconPicture();
