#include "desktop/desktop.h"
#include "desktop/platform.h"
#include "desktop/x11/x11_calls.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace desktop {

namespace {

using x11_calls::owned;

// How long a window that the compositor does not move stays unseen.
constexpr int PatienceMs = 500;

// Levels of frames a window manager may put around a window, at most.
constexpr int MostFrames = 8;

// The window manager's outermost frame around the window while some frame of it is still too
// small to hold the window, else 0. KWin maps a new window in a 1x1 frame at the corner of
// the first output and gives that frame its place and size only a moment after the window is
// exposed: until then, where the window stands says nothing of where it will be.
xcb_window_t frameStillClosed(const QWidget *window)
{
    xcb_connection_t *c = x11_calls::connection();
    xcb_window_t w = x11_calls::idOf(window);
    if (!c || !w)
        return 0;
    const auto own = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!own)
        return 0;
    bool closed = false;
    for (int level = 0; level < MostFrames; ++level) {
        const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return closed && level > 0 ? w : 0;
        w = tree->parent;
        const auto frame = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
        closed = closed || !frame || frame->width < own->width || frame->height < own->height;
    }
    return 0;
}

class CentreWherePlaced : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit CentreWherePlaced(QWidget *window) : QObject(window), window(window)
    {
        giveUp.setSingleShot(true);
        giveUp.setInterval(PatienceMs);
        QObject::connect(&giveUp, &QTimer::timeout, this, [this] { onPatienceSpent(); });
        window->windowHandle()->installEventFilter(this);
    }
    ~CentreWherePlaced() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

protected:
    // The compositor has placed the window once it shows it in a frame that holds it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && window->windowHandle()->isExposed()
                && stage == Stage::Unplaced)
            centreOnceFramed();
        return false;
    }

    // Every move and resize of the window, and of the frame it waits for, reaches the game as
    // a ConfigureNotify.
    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            return false;
        const xcb_window_t moved =
                reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window;
        if (stage == Stage::AwaitingFrame && moved == frame)
            QTimer::singleShot(0, this, [this] { centreOnceFramed(); });
        else if (stage == Stage::Centred && moved == x11_calls::idOf(window) && hasArrived())
            QTimer::singleShot(0, this, [this] { letBeSeen(); });
        return false;
    }

private:
    enum class Stage { Unplaced, AwaitingFrame, Centred };

    void centreOnceFramed()
    {
        if (stage == Stage::Centred)
            return;
        if (stage == Stage::Unplaced) {
            window->windowHandle()->removeEventFilter(this);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        const xcb_window_t closed = frameStillClosed(window);
        if (closed && awaitFrame(closed))
            return;
        centreWherePlaced();
    }

    // Listens to the frame, then looks again: a frame opened in between sent its event to no
    // one.
    bool awaitFrame(xcb_window_t closed)
    {
        if (closed != frame) {
            frame = closed;
            x11_calls::listenTo(x11_calls::connection(), frame, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            if (!frameStillClosed(window))
                return false;
        }
        if (stage != Stage::AwaitingFrame) {
            stage = Stage::AwaitingFrame;
            giveUp.start();
        }
        return true;
    }

    void centreWherePlaced()
    {
        stage = Stage::Centred;
        centreOnScreen(window, screenHolding(window));
        middle = window->geometry().topLeft();
        if (hasArrived()) {
            letBeSeen();
            return;
        }
        giveUp.start();
    }

    void onPatienceSpent()
    {
        if (stage == Stage::AwaitingFrame)
            centreWherePlaced();
        else
            letBeSeen();
    }

    bool hasArrived() const { return clientRect(window).topLeft() == middle; }

    void letBeSeen()
    {
        if (seen)
            return;
        seen = true;
        giveUp.stop();
        window->setWindowOpacity(1.0);
        deleteLater();
    }

    QWidget *window;
    QTimer giveUp;
    QPoint middle;
    xcb_window_t frame = 0;
    Stage stage = Stage::Unplaced;
    bool seen = false;
};

} // namespace

// Maps the window without a place of its own and unseen (opacity 0): the compositor puts it
// on the monitor the player is using, which it alone knows. Once it is there, in a frame that
// holds it, the window is centred on that monitor, and seen once the compositor has moved it
// to the middle; by a compositor that will not move it, where it stands, after a moment.
void showCentredWhereTheCompositorPlacesIt(QWidget *window)
{
    // Neither moved nor resized by position: Qt then gives the window no place of its own.
    window->setWindowOpacity(0.0);
    window->winId();
    new CentreWherePlaced(window);
    window->show();
}

} // namespace desktop
