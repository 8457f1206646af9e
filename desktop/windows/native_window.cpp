// The Windows half: Windows has no window manager apart from itself, which hides a window at
// once, never withdraws it later, and never moves a hidden window, so most of what X11 needs
// is nothing here. What remains goes through the window's own handle.
#include "desktop/desktop.h"
#include "desktop/platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace desktop {

namespace {

HWND handleOf(const QWidget *window)
{
    return window && window->windowHandle() ? reinterpret_cast<HWND>(window->internalWinId())
                                            : nullptr;
}

} // namespace

void fixFrameSize(QWidget *window)
{
    // Qt leaves out the maximise box of a window whose size is fixed when it is made, but keeps
    // the sizing border; a fixed-size dialog's frame has neither, for any kind of window.
    if (!window->testAttribute(Qt::WA_WState_Created))
        window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

void prepareToShow(QWidget *window)
{
    // A tool window is kept off the taskbar by its extended style, which Qt gives a Qt::Tool
    // window; an owned window with WS_EX_APPWINDOW would still get a button.
    const HWND w = handleOf(window);
    if (!w)
        return;
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_EXSTYLE);
    const LONG_PTR wanted = (style | WS_EX_TOOLWINDOW) & ~LONG_PTR(WS_EX_APPWINDOW);
    if (wanted != style)
        SetWindowLongPtrW(w, GWL_EXSTYLE, wanted);
}

bool countsInDevicePixels()
{
    return true;
}

bool isManaged(const QWidget *)
{
    return false;
}

bool isManagementChange(const QWidget *, const QByteArray &, const void *)
{
    return false;
}

bool isMinimisedOnServer(const QWidget *window)
{
    const HWND w = handleOf(window);
    return w && IsIconic(w);
}

bool isViewableOnServer(const QWidget *window)
{
    const HWND w = handleOf(window);
    return !w || IsWindowVisible(w);
}

bool isPlaceChange(const QWidget *, const QByteArray &, const void *)
{
    return false;
}

void forgetManagement(const QWidget *) { }

void giveInputFocus(const QWidget *window)
{
    if (const HWND w = handleOf(window))
        SetForegroundWindow(w);
}

bool holdsInputFocus(const QWidget *window)
{
    const HWND w = handleOf(window);
    return w && GetForegroundWindow() == w;
}

bool isStaleFocusLoss(const QWidget *window)
{
    return holdsInputFocus(window);
}

void tellQtItIsActive(const QWidget *) { }

std::optional<QPoint> serverPlace(const QWidget *window)
{
    const HWND w = handleOf(window);
    POINT corner{ 0, 0 };
    if (!w || !ClientToScreen(w, &corner))
        return std::nullopt;
    return QPoint(corner.x, corner.y);
}

// Qt places a hidden window's client area exactly where it is told, and Windows leaves it
// there.
void placeUnmapped(const QWidget *, QPoint) { }

// A window that is never withdrawn late is never shown where it did not stand.
void placeManaged(const QWidget *, QPoint) { }

bool isStretchedOnServer(const QWidget *window)
{
    const HWND w = handleOf(window);
    return w && IsZoomed(w);
}

bool isStateChange(const QWidget *window, const QByteArray &eventType, const void *message)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const auto *msg = static_cast<const MSG *>(message);
    return msg->hwnd == handleOf(window) && msg->message == WM_SIZE
            && msg->wParam == SIZE_MAXIMIZED;
}

void askToUnstretch(const QWidget *window)
{
    if (const HWND w = handleOf(window); w && IsZoomed(w))
        ShowWindow(w, SW_RESTORE);
}

// Left to Qt, which paints the whole client area at each resize on Windows.
void fillGrowthWithFace(const QWidget *) { }

// Windows puts a new window wherever it is told; the pointer is the player's.
bool compositorKnowsThePlayersMonitor()
{
    return false;
}

void showCentredWhereTheCompositorPlacesIt(QWidget *window)
{
    centreOnScreen(window, screenUnderPointer());
    window->show();
}

// Windows always has its window manager.
WindowManagerWatch::WindowManagerWatch(std::function<void()> changed) : changed(std::move(changed))
{
}

WindowManagerWatch::~WindowManagerWatch() = default;

bool WindowManagerWatch::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}

} // namespace desktop
