// Holding a top-level window at its fixed size.
#pragma once

class QWidget;

// Keeps the window at the size it was fixed to (setFixedSize), whatever a window manager or
// another program asks. Fixed min and max size hints are not enough: some window managers
// maximise such a window or resize it on request all the same, so a maximised or full-screen
// state is undone, and so is any other size.
void keepFixedSize(QWidget *window);
