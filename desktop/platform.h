// What each platform's half gives the code that both halves share, inside this layer only.
#pragma once

class QByteArray;
class QWidget;

namespace desktop {

// Asks the platform, before the window is made, for a frame that offers no change of size:
// Windows draws a fixed window's frame itself, with no sizing border and no maximise box; an X
// window manager reads the size hints Qt sets for it already.
void fixFrameSize(QWidget *window);

// Whether the window manager has the window maximised (either way) or full screen, as the
// window system says; Qt's own idea may lag behind a request another program made.
bool isStretchedOnServer(const QWidget *window);
// Whether a native event is a change of those states.
bool isStateChange(const QWidget *window, const QByteArray &eventType, const void *message);
// Asks the window manager to take those states away again, whatever Qt believes.
void askToUnstretch(const QWidget *window);
// Has the window system fill whatever the window grows by with the window's face colour, at
// once, before the game paints.
void fillGrowthWithFace(const QWidget *window);

// Whether the window system counts in device pixels, a monitor's top-left corner the same in
// its pixels and in Qt's: on X11 (not under another platform of Qt's), and on Windows.
bool countsInDevicePixels();

// Whether the pointer the game sees may stand on another monitor than the player's: under
// XWayland, the pointer an X client sees stands where it last left an X window.
bool compositorKnowsThePlayersMonitor();
// Shows the window unseen where the compositor puts it, then centred there and seen.
void showCentredWhereTheCompositorPlacesIt(QWidget *window);

} // namespace desktop
