// Under XWayland: a window that the compositor places, unseen, and that is then centred where
// it was put.
#pragma once

class QWidget;

// Maps the window without a place of its own and unseen (opacity 0): the compositor puts it
// on the monitor the player is using, which it alone knows. Once it is there, the window is
// centred on that monitor, and seen once the compositor has moved it to the middle; by a
// compositor that will not move it, where it stands, after a moment.
void showCentredWhereTheCompositorPlacesIt(QWidget *window);
