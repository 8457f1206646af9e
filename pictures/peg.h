// The round peg shared by the key pegs and the window icon's balls.
#pragma once

#include "pictures/pixel_art.h"

#include <QImage>

struct PegColours
{
    QRgb body;
    QRgb glint;
    QRgb shadow;
};

// Draws the peg with its shadow and glint. At offset (0, 0) the peg sits on a 24 x 24 spot
// centred on (11.5, 9.5), exactly over the unscored spot's dot it replaces.
void drawPeg(QImage &image, const PegColours &colours, PixelPoint offset = { 0, 0 });

// Darkens the peg's own outermost pixels, so that a light peg keeps its edge on a light board.
void drawPegOutline(QImage &image, QRgb colour);
