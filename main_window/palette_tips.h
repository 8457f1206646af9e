// What a palette ball says when the pointer rests on it: its colour, its key, and that the
// marks exist, since a player who cannot tell the colours apart needs them before any manual.
#pragma once

#include <QString>

QString paletteTip(int colour); // "Röd, F1. M sätter märken på kulorna."
