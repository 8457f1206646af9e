// Placing a top-level window in the middle of a monitor.
#pragma once

class QScreen;
class QWidget;

// The monitor that holds the pointer, else the primary one: a program started from a menu or
// a launcher opens where the player is looking.
QScreen *screenUnderPointer();
// The monitor that holds the middle of the window, else the one Qt has it on.
QScreen *screenHolding(const QWidget *window);

// Puts the window's client area in the middle of the monitor. The client area, not the
// frame, because the frame's extents are only known once the window manager has mapped it.
void centreOnScreen(QWidget *window, const QScreen *screen);

// Shows a new window in the middle of the monitor the player is using. On X11 that is the
// pointer's. Under XWayland with more than one monitor, the pointer an X client sees stands
// where it last left an X window, and the active window is none of the game's business when
// it is a Wayland window, so the compositor, which knows, picks the monitor: the window is
// mapped unseen and without a place, the compositor puts it on the player's monitor, and it
// is then centred there and made visible.
void showCentredOnPlayersMonitor(QWidget *window);
