// A game from "Start" to its end: the secret, the rows, the reveal.
#include "main_window/frmKlurva.h"

#include "game/draws.h"
#include "secret_row_window/secret_row_window.h"

void frmKlurva::comStart_Click()
{
    NewGame();
    playing = True;
    comStart->setEnabled(false);
    firstGameStarted = true;
}

void frmKlurva::NewGame()
{
    scrambleTicks = 0;
    Timer1.setEnabled(true);
    rowBase = 0;
    for (int i = 1; i <= 4; ++i) {
        imgRad[i]->setEnabled(true);
        guess[i] = NoColour;
    }
    for (int i = 5; i <= HoleCount; ++i)
        imgRad[i]->setEnabled(false);
    // Each draw keeps its candidate to itself: the player's picked colour is never scratch.
    drawSecret(secret, colourOn, [this] { return drawFraction(); });
    ResetBoard();
    pickedColour = NoColour;
    pegsPlaced = 0;
}

void frmKlurva::comOK_Click()
{
    ScoreGuess(); // on a win the game has ended already; the row still moves on
    for (int i = 1; i <= 4; ++i)
        imgRad[rowBase + i]->setEnabled(false);
    if (rowBase < LastRowBase)
        rowBase += 4;
    for (int i = 1; i <= 4; ++i) {
        imgRad[rowBase + i]->setEnabled(true);
        guess[i] = NoColour;
    }
    pegsPlaced = 0;
    comOK->setEnabled(false);
    unsetCursor();
    pickedColour = NoColour;
}

void frmKlurva::Label4_Click()
{
    EndGame();
}

void frmKlurva::EndGame()
{
    showSecretRowWindow();
    for (int i = 1; i <= HoleCount; ++i)
        imgRad[i]->setEnabled(false);
    for (int c = 1; c <= ColourCount; ++c) {
        imgPlopp[c]->setPicture(imgFärg[c]->picture());
        Label3[c]->setEnabled(true);
        colourOn[c] = True;
    }
    pickedColour = NoColour;
    comOK->setEnabled(false);
    comStart->setEnabled(true);
    unsetCursor();
    playing = False;
    coloursInPlay = ColourCount;
}
