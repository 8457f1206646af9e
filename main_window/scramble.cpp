// The scramble: twenty ticks of random balls in the secret-row window as a game starts.
#include "main_window/frmKlurva.h"

#include "game/draws.h"
#include "controls/screen_centre.h"
#include "secret_row_window/secret_row_window.h"

void frmKlurva::showSecretRowWindow()
{
    // A window closed with its close box may wait a moment for its deletion; the next show
    // makes a new one all the same.
    if (Hjälp && Hjälp->isDiscarded())
        Hjälp.clear();
    if (!Hjälp) {
        Hjälp = new frmHjälp(this);
        // Over the board, on whichever monitor the player has moved the board to.
        centreOnScreen(Hjälp.data(), screenHolding(this));
    }
    Hjälp->showActive();
}

void frmKlurva::Timer1_Timer()
{
    const bool onItsWay = !secretRowWindow() || !secretRowWindow()->isVisible();
    showSecretRowWindow();
    frmHjälp *window = Hjälp.data();
    // The scramble goes on once the player sees the window, not while the window manager
    // is still putting it on the screen as the game asked it to.
    if (onItsWay && window->isVisible()) {
        Timer1.hold();
        window->whenOnScreen([this] { Timer1.release(); });
    }
    if (scrambleTicks < ScrambleLength)
        ++scrambleTicks;
    window->setShuffling(scrambleTicks < ScrambleLength);
    // Each draw is a local colour: the player's picked colour is never touched here.
    for (int i = 1; i <= 4; ++i)
        window->imgHidden[i]->setPicture(imgFärg[scrambleColour(drawFraction())]->picture());
    if (scrambleTicks >= ScrambleLength) {
        window->hide();
        for (int i = 1; i <= 4; ++i)
            window->imgHidden[i]->setPicture(imgFärg[secret[i]]->picture());
        Timer1.setEnabled(false);
    }
    tellScreenReaders();
}
