// The scramble: twenty ticks of random balls in the secret-row window as a game starts.
#include "main_window/frmKlurva.h"

#include "game/draws.h"
#include "desktop/desktop.h"
#include "secret_row_window/secret_row_window.h"

frmHjälp *frmKlurva::secretRowWindowMade()
{
    // A window closed with its close box may wait a moment for its deletion; the next show
    // makes a new one all the same.
    if (Hjälp && Hjälp->isDiscarded())
        Hjälp.clear();
    if (!Hjälp) {
        Hjälp = new frmHjälp(this);
        Hjälp->setMarksShown(marksOn);
        Hjälp->onOtherKey = [this](QKeyEvent *event) { secretRowKey(event); };
        // Over the board, on whichever monitor the player has moved the board to.
        desktop::centreOnScreen(Hjälp.data(), desktop::screenHolding(this));
    }
    return Hjälp.data();
}

void frmKlurva::showSecretRowWindow()
{
    secretRowWindowMade()->showActive();
}

void frmKlurva::Timer1_Timer()
{
    frmHjälp *window = secretRowWindowMade();
    const bool onItsWay = !window->isVisible();
    if (scrambleTicks < ScrambleLength)
        ++scrambleTicks;
    window->setShuffling(scrambleTicks < ScrambleLength);
    // Each draw is a local colour: the player's picked colour is never touched here.
    for (int i = 1; i <= 4; ++i)
        window->imgHidden[i]->copyPictureOf(*imgFärg[scrambleColour(drawFraction())]);
    // Shown once it holds this tick's balls: its first frame on the screen is what it holds
    // as it is mapped, and shown first it would flash the last tick's balls, or the last
    // game's secret.
    window->showActive();
    // The scramble goes on once the player sees the window, not while the window manager
    // is still putting it on the screen as the game asked it to.
    if (onItsWay && window->isVisible()) {
        Timer1.hold();
        window->whenOnScreen([this] { Timer1.release(); });
    }
    if (scrambleTicks >= ScrambleLength) {
        window->hide();
        for (int i = 1; i <= 4; ++i)
            window->imgHidden[i]->copyPictureOf(*imgFärg[secret[i]]);
        Timer1.setEnabled(false);
        // The main window speaks as it becomes active again; then, which row is open.
        if (playing == True)
            tellScreenReadersOnceShown(this, rowOpenSaid());
        return;
    }
    tellScreenReaders();
}
