// The palette: switching colours off and on before a game, picking and dropping one during it.
#include "main_window/frmKlurva.h"

#include "controls/picture_pointer.h"
#include "desktop/desktop.h"
#include "pictures/picture_set.h"

void frmKlurva::pickColour(int colour)
{
    pickedColour = static_cast<std::uint8_t>(colour);
    // The pointer is made from what the palette ball shows now: grey for a colour that is off.
    pointerPicture = imgPlopp[colour]->picture();
    pointerColour = imgPlopp[colour]->mark();
    setCursor(ballPointer());
}

QCursor frmKlurva::ballPointer() const
{
    // At the window's scale, as large as the balls on the board, and larger by as much as the
    // player's pointer is: a player who sees poorly sets a larger one.
    return picturePointer(marksOn ? withMark(pointerPicture, pointerColour) : pointerPicture,
            { 15, 15 }, devicePixelRatioF(), pointerSizeScale(desktop::pointerSize()));
}

void frmKlurva::dropColour()
{
    pickedColour = NoColour;
    unsetCursor();
}

void frmKlurva::imgPlopp_MouseDown(int index, int button)
{
    if (index < 1 || index > ColourCount)
        return;
    if (playing == True) {
        if (button == 2)
            dropColour();
        else if (button == 1)
            pickColour(index);
    } else if (playing == False) {
        if (colourOn[index] == True) {
            imgPlopp[index]->setPicture(imgFärg[NoColour]->picture());
            colourOn[index] = static_cast<Flag>(~colourOn[index]);
            Label3[index]->setEnabled(false);
            --coloursInPlay;
            if (coloursInPlay < 2)
                comStart->setEnabled(false);
        } else {
            imgPlopp[index]->setPicture(imgFärg[index]->picture());
            colourOn[index] = static_cast<Flag>(~colourOn[index]);
            Label3[index]->setEnabled(true);
            ++coloursInPlay;
            if (coloursInPlay > 1)
                comStart->setEnabled(true);
        }
    }
}

void frmKlurva::Form_KeyDown(int keyCode)
{
    if (keyCode < 112 || keyCode > 116)
        return;
    const int colour = keyCode - 111;
    if (colourOn[colour] != 0)
        pickColour(colour);
}

void frmKlurva::Frame1_MouseDown(int, int button)
{
    if (button == 2)
        dropColour();
}

void frmKlurva::comOK_MouseMove()
{
    unsetCursor(); // the colour stays picked
}

void frmKlurva::Label4_MouseMove()
{
    unsetCursor();
}
