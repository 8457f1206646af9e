// The counting passes of a scored row: plain arrays in, plain arrays out.
#pragma once

#include "game/state.h"

// Runs the exact, pairing and counting passes over guess(1..4) against secret(1..4).
// Leaves hits(2) the black pegs and hits(1) the colour matches in all; reorders guess
// through its spare cell guess(0) and marks settled positions.
void scoreGuessPasses(Colours &guess, const Colours &secret, Hits &hits, Flags &settled);

enum class Peg { NoHit, White, Black };
using PegRow = std::array<Peg, 4>; // spots top left, top right, bottom left, bottom right

// The pegs a row shows for its counts: blacks first, then whites, then no-hit rings.
PegRow pegsForHits(const Hits &hits);
