// How the main window loads, opens and closes.
#include "main_window/frmKlurva.h"

#include "desktop/desktop.h"
#include "secret_row_window/secret_row_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

void frmKlurva::Form_Load()
{
    // No colour is on yet, so the board reset leaves the palette's colour balls as built.
    ResetBoard();
    for (int c = 1; c <= ColourCount; ++c) {
        colourOn[c] = True;
        Label3[c]->setEnabled(true);
    }
    coloursInPlay = ColourCount;
}

void frmKlurva::showCentred()
{
    desktop::showCentredOnPlayersMonitor(this);
    // Window managers give a new window the focus themselves; asking for it before the
    // first frame would cost that frame a round trip. So the game asks only afterwards,
    // and only if it was not given the focus (see event()).
}

bool frmKlurva::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && !activationChecked) {
        activationChecked = true;
        QTimer::singleShot(0, this, [this] {
            if (!isActiveWindow())
                activateWindow();
        });
    }
    if (event->type() == QEvent::WindowDeactivate)
        windowHeldTheFocus = focusWidget() == nullptr;
    else if (event->type() == QEvent::WindowActivate && windowHeldTheFocus)
        keepTheFocusOffTheButtons();
    return QWidget::event(event);
}

// A window made active again with no focused control gives the focus to its first button, as
// when it first opens. Where the window itself held the focus (after a game, when both buttons
// were disabled), it keeps it: F1 to F5 go on picking after the player clicks back from the
// secret row. The buttons take no focus until the activation is done.
void frmKlurva::keepTheFocusOffTheButtons()
{
    const Qt::FocusPolicy ok = comOK->focusPolicy(), start = comStart->focusPolicy();
    comOK->setFocusPolicy(Qt::NoFocus);
    comStart->setFocusPolicy(Qt::NoFocus);
    QTimer::singleShot(0, this, [this, ok, start] {
        comOK->setFocusPolicy(ok);
        comStart->setFocusPolicy(start);
    });
}

void frmKlurva::Form_Unload()
{
    // The secret-row window goes first, and the timer with the main window: no tick may
    // run into a window that is being closed.
    delete Hjälp.data();
    Timer1.setEnabled(false);
}

void frmKlurva::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void frmKlurva::keyPressEvent(QKeyEvent *event)
{
    if (playKey(event))
        return;
    // A key that a focused button ignores is passed on to the window; the window only
    // answers keys while it holds the focus itself.
    const int key = event->key();
    const bool functionKey = key >= Qt::Key_F1 && key <= Qt::Key_F5;
    const int colour = functionKey ? key - Qt::Key_F1 + 1 : NoColour;
    const QWidget *focused = QApplication::focusWidget();
    if (focused && focused != this) {
        event->ignore();
        if (functionKey)
            tellScreenReaders(functionKeySaid(colour, true));
        return;
    }
    Form_KeyDown(functionKey ? 112 + (key - Qt::Key_F1) : 0);
    if (functionKey)
        tellScreenReaders(functionKeySaid(colour, false));
}
