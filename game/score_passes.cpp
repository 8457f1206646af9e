#include "game/score_passes.h"

#include <algorithm>

void scoreGuessPasses(Colours &guess, const Colours &secret, Hits &hits, Flags &settled)
{
    hits[1] = 0;
    hits[2] = 0;
    for (int i = 1; i <= 4; ++i)
        settled[i] = False;

    // A position matched here is settled, so the pairing pass below can never move it.
    for (int i = 1; i <= 4; ++i) {
        if (secret[i] == guess[i]) {
            ++hits[2];
            settled[i] = True;
        }
    }

    // Brings a matching colour from elsewhere in the guess into each unsettled position a.
    // Only a is settled: the colour moved out to b may still be wanted by a later position.
    // Once a is settled its own check stops further swaps, so the inner loop need not break.
    for (int a = 1; a <= 4; ++a) {
        for (int b = 1; b <= 4; ++b) {
            if (secret[a] == guess[b] && b != a && settled[a] == False && settled[b] == False) {
                guess[0] = guess[a];
                guess[a] = guess[b];
                guess[b] = guess[0];
                settled[a] = True;
            }
        }
    }

    // After the pairing every colour the secret and the guess share sits in its place.
    for (int i = 1; i <= 4; ++i) {
        if (secret[i] == guess[i])
            ++hits[1];
    }
}

PegRow pegsForHits(const Hits &hits)
{
    PegRow pegs;
    pegs.fill(Peg::NoHit);
    // Counts above four never come from the passes; clamping keeps a bad one inside the row.
    const int matches = std::min<int>(hits[1], 4);
    const int places = std::min<int>(hits[2], 4);
    for (int spot = 0; spot < matches; ++spot)
        pegs[spot] = Peg::White;
    // Blacks go over the first whites: a right place is also a right colour.
    for (int spot = 0; spot < places; ++spot)
        pegs[spot] = Peg::Black;
    return pegs;
}
