// The least a Qt Widgets program does to show the game's window with its red palette ball: the
// yardstick for the game's start-up, memory, idle and press-to-frame figures.
#include "bench/reference_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("qt-min");
    auto *ball = new reference::Ball(&window);
    ball->move(reference::ControlsFrameInClient + reference::BallInControlsFrame);
    reference::showCentred(&window);
    return app.exec();
}
