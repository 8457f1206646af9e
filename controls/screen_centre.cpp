#include "controls/screen_centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // setGeometry rather than move: move() would place the frame's corner, not the client's.
    window->setGeometry(QStyle::alignedRect(
            Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->geometry()));
}
