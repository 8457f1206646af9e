// What a row's key-peg spots show, counted as the board shows them, and said in words.
#pragma once

#include "controls/picture_box.h"

#include <QString>

#include <array>

struct RowPegs
{
    int black = 0;
    int white = 0;
    int scored = 0; // spots that show anything but "not yet scored"
};

RowPegs rowPegs(const std::array<PictureBox *, 49> &spots, int row);

// "en svart, två vita", "inga svarta, inga vita", "fyra svarta"
QString pegsSaid(const RowPegs &pegs);
