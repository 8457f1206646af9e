// The keys that let a player do without the mouse. They work wherever the keyboard focus
// is, and none of them is a key the game answers otherwise: the function keys keep their
// own rule (see keyPressEvent).
#include "main_window/frmKlurva.h"

#include <QKeyEvent>

bool frmKlurva::playKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const int digit = key - Qt::Key_0;
    const bool plain = modifiers == Qt::NoModifier;
    if (digit >= 1 && digit <= ColourCount && modifiers == Qt::AltModifier) {
        imgPlopp_MouseDown(digit, 1); // as a left press on the palette ball
        tellScreenReaders(imgPlopp[digit]);
    } else if (digit >= 1 && digit <= 4 && (plain || modifiers == Qt::ControlModifier)) {
        // As a left or a right press on the hole of the open row; a closed hole takes none.
        const int hole = rowBase + digit;
        if (imgRad[hole]->isEnabled())
            imgRad_MouseDown(hole, plain ? 1 : 2);
        tellScreenReaders(imgRad[hole]);
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        // A focused button takes Enter itself; this is Enter with no button focused.
        if (comOK->isEnabled())
            comOK->click();
        else if (comStart->isEnabled())
            comStart->click();
    } else if (key == Qt::Key_V && plain) {
        Label4_Click();
        tellScreenReaders();
    } else if (key == Qt::Key_M && plain) {
        switchMarks();
    } else if (key == Qt::Key_Escape && plain) {
        QWidget *dropped = pickedBall();
        Frame1_MouseDown(0, 2); // as a right press on the frame: drops the colour
        tellScreenReaders(dropped);
    } else {
        return false;
    }
    event->accept();
    return true;
}
