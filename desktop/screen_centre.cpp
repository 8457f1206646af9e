#include "desktop/desktop.h"
#include "desktop/on_a_monitor.h"
#include "desktop/platform.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace desktop {

QScreen *screenUnderPointer()
{
    if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

QScreen *screenHolding(const QWidget *window)
{
    // Where the server has the window: some window managers report a window placed by its
    // client area a little off, and Qt believes them.
    if (QScreen *screen = QGuiApplication::screenAt(clientRect(window).center()))
        return screen;
    return window->screen();
}

namespace {

// The frame the window manager puts around the window: as it was at the last show, else
// a caption bar of the style's height, near most window managers' own, which alone know.
QMargins frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), client = window->geometry();
    if (frame != client)
        return { client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom() };
    return { 0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0 };
}

} // namespace

void centreOnScreen(QWidget *window, const QScreen *screen)
{
    if (!screen)
        return;
    // setGeometry rather than move: move() would place the frame's corner, not the client's.
    window->setGeometry(
            QRect(clientCornerCentred(window->size(), frameOf(window), screen->geometry()),
                    window->size()));
}

void showCentredOnPlayersMonitor(QWidget *window)
{
    // With one monitor there is nothing to find out, and a compositor that would not move a
    // window once it is mapped (Weston) would leave it where it had put it.
    if (!compositorKnowsThePlayersMonitor() || QGuiApplication::screens().size() < 2) {
        centreOnScreen(window, screenUnderPointer());
        window->show();
        return;
    }
    showCentredWhereTheCompositorPlacesIt(window);
}

} // namespace desktop
