// What a top-level window tells an X window manager, and hears from it, beyond what Qt does:
// a few properties set and read over Qt's own connection to the server, so that they reach
// the server in order with Qt's requests. On any platform but xcb each does nothing.
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QByteArray;
class QWidget;

namespace x11_window {

bool onX11();

// Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER to the window's states. For a
// window that is not mapped only: a window manager reads the states as it maps the window and
// drops them when the window is withdrawn, so they have to be set again before every show.
// Qt keeps states it finds when it adds its own.
void keepOffTaskbarAndPager(const QWidget *window);

// Removes _NET_WM_STATE_HIDDEN from the states of a window that is not mapped: left there from
// a minimise, it would map the window minimised again.
void dropMinimisedState(const QWidget *window);

// Whether the window manager has the window maximised (either way) or full screen, as the
// server's _NET_WM_STATE says; Qt's own idea may lag behind a request another program made.
bool isStretchedOnServer(const QWidget *window);
// Whether a native event is a change of the window's _NET_WM_STATE.
bool isStateChange(const QWidget *window, const QByteArray &eventType, const void *message);
// Asks the window manager to take those states away again, whatever Qt believes.
void askToUnstretch(const QWidget *window);

// Whether a window manager has the window in hand: WM_STATE is Normal or Iconic. After an
// unmap it stays so until the window manager has withdrawn the window.
bool isManaged(const QWidget *window);

// Whether a native event is a change of the window's WM_STATE.
bool isManagementChange(const QWidget *window, const QByteArray &eventType, const void *message);

// Removes the WM_STATE of a window that is not mapped, if it has one. The window manager
// withdraws a window that its client unmaps; with none running the state stays "normal", and
// the next window manager would map the window again.
void forgetManagement(const QWidget *window);

// Sends the keys to that mapped window. Only where no window manager runs, whose job it is.
void giveInputFocus(const QWidget *window);
// Whether the server sends the keys to that window.
bool holdsInputFocus(const QWidget *window);
// Makes Qt take the window for the active one. For a window that holds the input focus
// already, of which Qt will hear nothing more: Qt believes a window active as soon as it asks
// for it, and a window manager that never grants the wish never says so.
void tellQtItIsActive(const QWidget *window);

// Where the window's client area stands on the screen as the server has it, in the server's
// pixels. Qt's own idea comes from the window manager's reports, which some window managers
// get wrong for a window placed by its client area. None off X11 or before Qt made the window.
std::optional<QPoint> serverPlace(const QWidget *window);
// A point of the server's screen in Qt's device-independent pixels; itself off X11.
QPoint toQt(QPoint onServer);
// And back: a point of Qt's on a monitor, in the server's pixels.
QPoint toServer(QPoint inQt);
// The client area as the server has it, in device-independent pixels; Qt's idea off X11.
QRect clientRect(const QWidget *window);

// Puts the client area's top-left corner of an unmapped window at that point of the server's
// screen, whatever Qt believes: a window manager may have moved the window as it withdrew it.
// In the server's pixels, so that a place read from the server comes back to the pixel at
// any scale.
void placeUnmapped(const QWidget *window, QPoint onServer);

} // namespace x11_window
