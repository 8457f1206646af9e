#include "desktop/desktop.h"
#include "desktop/platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace desktop {

namespace {

constexpr Qt::WindowStates Stretched = Qt::WindowMaximized | Qt::WindowFullScreen;

class FixedSizeKeeper : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit FixedSizeKeeper(QWidget *window) : QObject(window), window(window)
    {
        window->installEventFilter(this);
        // A window manager's change of the states that Qt does not report as one.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FixedSizeKeeper() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (isStateChange(window, eventType, message))
            restoreSoon();
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window
                && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
            restoreSoon();
        return false;
    }

private:
    // Once the event has been handled, and once per pass however many events came: the window
    // manager's own handling of its request is still going on while Qt reports it.
    void restoreSoon()
    {
        if (!isOff()) {
            attempts = 0;
            serverAsks = 0;
            return;
        }
        if (pending)
            return;
        pending = true;
        QTimer::singleShot(0, this, [this] { restore(); });
    }

    QSize fixedSize() const { return window->maximumSize(); }
    bool isOff() const
    {
        return window->isVisible()
                && ((window->windowState() & Stretched) || window->size() != fixedSize()
                        || isStretchedOnServer(window));
    }

    void restore()
    {
        pending = false;
        if (!isOff())
            return;
        if (!(window->windowState() & Stretched) && isStretchedOnServer(window)) {
            // Qt missed the state and would not ask; the ask can be repeated at no cost, and
            // is no fight over the size, but a window manager may never answer it.
            if (++serverAsks <= MaxServerAsks)
                askToUnstretch(window);
            return;
        }
        // A window manager that insists on its size would answer every correction with a
        // new resize; the game gives way after a few rather than fight it for ever.
        if (++attempts > MaxAttempts)
            return;
        if (window->windowState() & Stretched)
            window->setWindowState(window->windowState() & ~Stretched);
        else
            window->resize(fixedSize());
    }

    static constexpr int MaxAttempts = 8;
    static constexpr int MaxServerAsks = 64;
    QWidget *window;
    bool pending = false;
    int attempts = 0;
    int serverAsks = 0;
};

} // namespace

void keepFixedSize(QWidget *window)
{
    fixFrameSize(window);
    new FixedSizeKeeper(window);
}

} // namespace desktop
