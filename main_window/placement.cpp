// Filling and emptying the holes of the open row.
#include "main_window/frmKlurva.h"

void frmKlurva::imgRad_MouseDown(int index, int button)
{
    const int p = index - rowBase;
    if (p < 1 || p > 4)
        return; // only the open row's holes are enabled, so no press comes from elsewhere
    if (button == 2) {
        if (guess[p] > 0)
            --pegsPlaced;
        guess[p] = NoColour;
        imgRad[index]->copyPictureOf(*imgRad[0]);
        if (pegsPlaced < 4)
            comOK->setEnabled(false);
        return;
    }
    if (pickedColour == NoColour)
        return;
    if (guess[p] == NoColour)
        ++pegsPlaced;
    guess[p] = pickedColour;
    imgRad[index]->copyPictureOf(*imgPlopp[pickedColour]);
    if (pegsPlaced == 4) {
        comOK->setEnabled(true);
        comStart->setEnabled(false);
    }
}
