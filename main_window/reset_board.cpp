// Clearing the board: every hole empty, every key-peg spot unscored, nothing picked.
#include "main_window/frmKlurva.h"

void frmKlurva::ResetBoard()
{
    for (int c = 1; c <= ColourCount; ++c)
        if (colourOn[c] == True)
            imgPlopp[c]->setPicture(imgFärg[c]->picture());
    for (int n = 1; n <= HoleCount; ++n) {
        imgRad[n]->copyPictureOf(*imgRad[0]);
        imgKoll[n]->setPicture(imgKoll[0]->picture());
    }
    pegsPlaced = 0;
    pickedColour = NoColour;
    unsetCursor();
    comOK->setEnabled(false);
}
