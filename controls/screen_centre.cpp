#include "controls/screen_centre.h"

#include "controls/x11_window.h"
#include "controls/xwayland.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

// Once the compositor has placed the window and shown it, unseen, centres it on that
// monitor and lets it be seen.
class CentreWherePlaced : public QObject
{
public:
    explicit CentreWherePlaced(QWidget *window) : QObject(window), window(window) { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && window->windowHandle()->isExposed()) {
            window->windowHandle()->removeEventFilter(this);
            centreOnScreen(window, screenHolding(window));
            window->setWindowOpacity(1.0);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window;
};

} // namespace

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
    if (QScreen *screen = QGuiApplication::screenAt(x11_window::clientRect(window).center()))
        return screen;
    return window->screen();
}

void centreOnScreen(QWidget *window, const QScreen *screen)
{
    if (!screen)
        return;
    // setGeometry rather than move: move() would place the frame's corner, not the client's.
    window->setGeometry(QStyle::alignedRect(
            Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->geometry()));
}

void showCentredOnPlayersMonitor(QWidget *window)
{
    // With one monitor there is nothing to find out, and a compositor that would not move a
    // window once it is mapped (Weston) would leave it where it had put it.
    if (!underXWayland() || QGuiApplication::screens().size() < 2) {
        centreOnScreen(window, screenUnderPointer());
        window->show();
        return;
    }
    // Neither moved nor resized by position: Qt then gives the window no place of its own,
    // and the compositor places it on the monitor the player is using.
    window->setWindowOpacity(0.0);
    window->winId();
    window->windowHandle()->installEventFilter(new CentreWherePlaced(window));
    window->show();
}
