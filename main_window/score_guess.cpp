// Scoring the open row: its key pegs, and the end of the game at four black pegs.
#include "main_window/frmKlurva.h"

#include "game/score_passes.h"

void frmKlurva::ScoreGuess()
{
    scoreGuessPasses(guess, secret, hits, settled);
    const PegRow pegs = pegsForHits(hits);
    for (int i = 1; i <= 4; ++i) {
        const int picture = pegs[i - 1] == Peg::Black ? 2 : pegs[i - 1] == Peg::White ? 1 : 0;
        imgKoll[rowBase + i]->setPicture(imgStatus[picture]->picture());
    }
    if (hits[2] == 4) {
        beep(); // the four black pegs are already drawn
        sayTheWin(); // before the secret-row window takes the focus
        EndGame();
    }
}
