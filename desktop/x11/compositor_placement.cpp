#include "desktop/desktop.h"
#include "desktop/platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace desktop {

namespace {

// How long a window that the compositor does not move stays unseen.
constexpr int PatienceMs = 500;

class CentreWherePlaced : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit CentreWherePlaced(QWidget *window) : QObject(window), window(window)
    {
        giveUp.setSingleShot(true);
        giveUp.setInterval(PatienceMs);
        QObject::connect(&giveUp, &QTimer::timeout, this, [this] { letBeSeen(); });
        window->windowHandle()->installEventFilter(this);
    }
    ~CentreWherePlaced() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

protected:
    // The compositor has placed the window once it shows it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && window->windowHandle()->isExposed() && !centred)
            centreWherePlaced();
        return false;
    }

    // Every move the compositor makes reaches the window as a ConfigureNotify.
    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY
                && reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window
                        == xcb_window_t(window->internalWinId())
                && hasArrived())
            QTimer::singleShot(0, this, [this] { letBeSeen(); });
        return false;
    }

private:
    void centreWherePlaced()
    {
        centred = true;
        window->windowHandle()->removeEventFilter(this);
        centreOnScreen(window, screenHolding(window));
        middle = window->geometry().topLeft();
        if (hasArrived()) {
            letBeSeen();
            return;
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
        giveUp.start();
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
    bool centred = false;
    bool seen = false;
};

} // namespace

// Maps the window without a place of its own and unseen (opacity 0): the compositor puts it
// on the monitor the player is using, which it alone knows. Once it is there, the window is
// centred on that monitor, and seen once the compositor has moved it to the middle; by a
// compositor that will not move it, where it stands, after a moment.
void showCentredWhereTheCompositorPlacesIt(QWidget *window)
{
    // Neither moved nor resized by position: Qt then gives the window no place of its own.
    window->setWindowOpacity(0.0);
    window->winId();
    new CentreWherePlaced(window);
    window->show();
}

} // namespace desktop
