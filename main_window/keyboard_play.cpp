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
    const Heard before = heard();
    if (digit >= 1 && digit <= ColourCount && modifiers == Qt::AltModifier) {
        imgPlopp_MouseDown(digit, 1); // as a left press on the palette ball
        tellScreenReaders(paletteSaid(digit, before));
    } else if (digit >= 1 && digit <= 4 && (plain || modifiers == Qt::ControlModifier)) {
        // As a left or a right press on the hole of the open row; a closed hole takes none.
        const int hole = rowBase + digit;
        if (imgRad[hole]->isEnabled())
            imgRad_MouseDown(hole, plain ? 1 : 2);
        tellScreenReaders(holeSaid(hole, !plain, before));
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        // A focused button takes Enter itself; this is Enter with no button focused.
        if (comOK->isEnabled())
            comOK->click();
        else if (comStart->isEnabled())
            comStart->click();
        else
            tellScreenReaders(enterRefusedSaid());
    } else if (key == Qt::Key_V && plain) {
        Label4_Click();
        tellScreenReadersOnceShown(secretRowWindow(), endSaid(before));
    } else if (key == Qt::Key_M && plain) {
        switchMarks();
    } else if (key == Qt::Key_Escape && plain) {
        Frame1_MouseDown(0, 2); // as a right press on the frame: drops the colour
        tellScreenReaders(dropSaid(before));
    } else {
        return helpKey(event) || reviewKey(event);
    }
    event->accept();
    return true;
}

// H: the list of keys, only when asked for.
bool frmKlurva::helpKey(QKeyEvent *event)
{
    if (event->key() != Qt::Key_H || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    event->accept();
    tellScreenReaders(keyList());
    return true;
}

// R: every scored row from the first, then the open row; Shift+R: the open row alone.
bool frmKlurva::reviewKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() != Qt::Key_R
            || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier))
        return false;
    event->accept();
    tellScreenReaders(modifiers == Qt::ShiftModifier ? openRowReview() : boardReview());
    return true;
}

// In the secret-row window the keys that only speak speak as on the board, M is the board's,
// and any other key says how to leave.
void frmKlurva::secretRowKey(QKeyEvent *event)
{
    event->accept();
    if (helpKey(event) || reviewKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_M: // the board's own key
        playKey(event);
        return;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return; // a modifier alone is no key yet
    default:
        tellScreenReaders("Escape stänger raden");
    }
}
