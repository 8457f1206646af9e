// Shortcuts for walking a game through the real window: whole rows, whole scrambles, and
// reading back what the board and the secret-row window show.
#pragma once

#include "support/form_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QtGlobal>

#include <vector>

namespace game_flow {

using form_driver::Board;
using form_driver::enabledHoles;
using form_driver::holesOfRow;
using form_driver::rowPegs;
using form_driver::runDeferredDeletes;
using form_driver::samePicture;

// Runs the scramble's remaining ticks and counts them. Bounded: a timer that never turns
// itself off must fail the test, not hang it.
inline int runScramble(Board &board)
{
    int ticks = 0;
    while (ticks < 1000 && board.tick())
        ++ticks;
    return ticks;
}

// Starts a game with this secret and runs its scramble to the end.
inline void startWithSecret(Board &board, const std::vector<int> &secret)
{
    board.scriptSecret(secret);
    board.start();
    runScramble(board);
}

// Places the guess in the open row and scores it with "OK".
inline void playRow(Board &board, const std::vector<int> &guess)
{
    board.placeRow(guess);
    board.click(board.form->comOK);
}

// Plays rows with a guess that never wins until the given row is the open one.
inline void playUntilRowIsOpen(Board &board, int row, const std::vector<int> &losingGuess)
{
    for (int rows = 0; rows < 12 && board.state().rowBase / 4 + 1 < row; ++rows)
        playRow(board, losingGuess);
}

inline bool secretRowWindowShown(const frmKlurva *form)
{
    return form->secretRowWindow() && form->secretRowWindow()->isVisible();
}

// Whether the secret-row window's four balls show these colours (0 the grey ball).
inline bool hiddenBallsShow(const frmKlurva *form, const std::vector<int> &colours)
{
    const frmHjälp *window = form->secretRowWindow();
    if (!window)
        return false;
    for (int i = 1; i <= 4; ++i)
        if (!samePicture(window->imgHidden[i]->picture(), form->imgFärg[colours[i - 1]]->picture()))
            return false;
    return true;
}

// Whether the row's holes show these colours (0 the empty hole).
inline bool rowHolesShow(const frmKlurva *form, int row, const std::vector<int> &colours)
{
    for (int p = 1; p <= 4; ++p) {
        const int n = 4 * (row - 1) + p;
        const QPixmap &expected = colours[p - 1] == 0 ? form->imgRad[0]->picture()
                                                      : form->imgFärg[colours[p - 1]]->picture();
        if (!samePicture(form->imgRad[n]->picture(), expected))
            return false;
    }
    return true;
}

} // namespace game_flow
