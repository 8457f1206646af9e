// Whether an X window manager runs, heard from the server as it comes and goes: the
// MANAGER message a new one sends, its _NET_SUPPORTING_WM_CHECK on the root window, and the
// end of that window when it dies. Nothing is asked of the server in between, so an idle
// game stays idle. Off X11 a window manager (a compositor) is taken to run.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <functional>

class WindowManagerWatch : public QAbstractNativeEventFilter
{
public:
    // Told each time the answer changes, once Qt's event has been handled.
    explicit WindowManagerWatch(std::function<void()> changed);
    ~WindowManagerWatch() override;

    bool windowManagerRuns() const { return runs; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // Reads the root window's check window and listens for its end.
    void look();
    bool isArrivalOrDeparture(const void *message) const;

    std::function<void()> changed;
    // Ends a call to tell that is still waiting, with the watch.
    QObject pending;
    bool onX11 = false;
    bool runs = true;
    std::uint32_t checkWindow = 0;
    std::uint32_t supportingCheck = 0, manager = 0, managerSelection = 0;
};
