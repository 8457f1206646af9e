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
// apart: 1 a horizontal bar, 2 an upright bar, 3 a cross, 4 a ring, 5 a slash. Dark pixels on a
// transparent 32 x 32 ground, centred on the ball; nothing for any other number.
QImage colourMark(int colour);
// The ball picture with the mark of colour c drawn over it.
QImage markedBall(const QImage &ball, int colour);
// For a window that shows no icon: a window manager shows a window without one with the
// program's icon instead. 32 x 32, every pixel transparent.
QImage noIconPicture();
