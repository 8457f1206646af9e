// Placing a top-level window in the middle of the screen.
#pragma once

class QWidget;

// Puts the window's client area in the middle of its screen. The client area, not the
// frame, because the frame's extents are only known once the window manager has mapped it.
void centreOnScreen(QWidget *window);
