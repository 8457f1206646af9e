// Looking at windows the way the X server and the window manager see them, and acting on
// them with the real pointer and keyboard. The probe keeps its own connection to the server,
// apart from Qt's, so what it reads is what any other client would read.
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

namespace x_probe {

using XWindow = unsigned long;

// The screen, as the root window has it.
XWindow rootWindow();
QSize screenSize();

// The windows the window manager manages (_NET_CLIENT_LIST), oldest first.
QList<XWindow> managedWindows();
// The managed windows of that process (_NET_WM_PID).
QList<XWindow> managedWindowsOf(qint64 pid);
XWindow activeWindow(); // _NET_ACTIVE_WINDOW; 0 for none
XWindow inputFocus(); // where key presses go

QString title(XWindow window); // _NET_WM_NAME, UTF-8
QStringList atomProperty(XWindow window, const char *property); // atom names
QList<long> cardinalProperty(XWindow window, const char *property);
XWindow transientFor(XWindow window); // 0 when not set

// The client area on the screen: where the program's own pixels go, frame excluded.
QRect clientRect(XWindow window);
bool isViewable(XWindow window); // mapped, and every ancestor mapped

struct SizeHints
{
    bool hasMinimum = false, hasMaximum = false;
    QSize minimum, maximum;
};
SizeHints normalHints(XWindow window); // WM_NORMAL_HINTS

// What the program asks of the window manager's frame (_MOTIF_WM_HINTS); each mask holds
// the bits below, and a mask the program leaves out is -1.
struct FrameHints
{
    long functions = -1, decorations = -1;
};
namespace mwm {
inline constexpr long FunctionAll = 1, FunctionResize = 2, FunctionMove = 4, FunctionMinimise = 8,
                      FunctionMaximise = 16, FunctionClose = 32;
inline constexpr long DecorationAll = 1, DecorationBorder = 2, DecorationResizeHandle = 4,
                      DecorationTitle = 8, DecorationMenu = 16, DecorationMinimise = 32,
                      DecorationMaximise = 64;
} // namespace mwm
FrameHints frameHints(XWindow window);

// Every picture of _NET_WM_ICON, non-premultiplied ARGB.
QList<QImage> icons(XWindow window);

// What the screen shows in that rectangle, read back from the server (no pointer in it).
QImage screenPixels(const QRect &rect);
// The window's own pixels at the moment the server first shows it: map() asks for the map
// and gets the request to the server; the probe then reads them without running the caller's
// event loop, so that a program in the caller's own process has not painted since. Null if
// the window did not come within the time.
QImage pixelsAsMapped(XWindow window, const std::function<void()> &map, int timeoutMs);

// The pointer's current picture as the server draws it (XFixes), non-premultiplied ARGB.
struct PointerPicture
{
    QImage image;
    QPoint hotSpot;
    bool valid = false;
};
PointerPicture pointerPicture();

// Real input through the server, as a player's hand would make it. Each returns once the
// events are queued at the server; the program under test still has to read them.
bool click(QPoint onScreen, int button = 1);
bool movePointer(QPoint onScreen);
bool pressKeys(const QStringList &keys); // xdotool key names: F1, Return, ...
bool activate(XWindow window); // through the window manager, as a click on a taskbar would

// Requests of another program, as a window-tiling tool or a script would send them: a move
// or a resize of the window itself, and states added through the window manager (wmctrl's
// names: maximized_vert, maximized_horz, fullscreen).
bool moveFromOutside(XWindow window, QPoint topLeft);
bool resizeFromOutside(XWindow window, QSize size);
bool addStates(XWindow window, const QStringList &states);

// The rows of a test of those requests: column "states", the states to add, or none for a
// resize request instead; column "times", how many requests come in a row.
inline void addStretchRequestRows()
{
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("times");
    const QStringList maximised{ "maximized_vert", "maximized_horz" }, full{ "fullscreen" };
    QTest::newRow("resized by another program") << QStringList() << 1;
    QTest::newRow("maximised") << maximised << 1;
    QTest::newRow("full screen") << full << 1;
    // A program that insists: a window that gives way after a few requests stays stretched.
    QTest::newRow("maximised ten times in a row") << maximised << 10;
    QTest::newRow("full screen ten times in a row") << full << 10;
}

// Sends the requests of a row of those (a resize to resizeTo when states is empty) one after
// another, each once the window has answered the last by standing at size again unstretched;
// false, with why, when it does not.
bool stretchAgainAndAgain(XWindow window, const QStringList &states, QSize resizeTo, int times,
        QSize size, QString *why);

// The first viewable managed window of the process with that title (_NET_WM_NAME), within
// the time; 0 if none came. Events reach the test's own Qt objects meanwhile.
XWindow waitForWindow(qint64 pid, const QString &title, int timeoutMs);

// Stops a game the test started, and returns once the window manager has let go of its
// windows. The server hands the next client the window ids the last one had, and a window
// manager still busy with the old window can take the next game's window for it.
void endGame(QProcess &game);

// The server's own account of windows, in its order: each map and unmap of a watched window,
// and each time the input focus comes to one. However briefly a window was shown or hidden,
// the events tell.
struct WindowEvent
{
    enum Kind { Mapped, Unmapped, FocusGained };
    XWindow window = 0;
    Kind kind = Mapped;
};
void watchWindow(XWindow window);
// What has happened to the watched windows since the last call, up to every request the test
// program's own Qt connection has made so far.
QList<WindowEvent> windowEventsSoFar();
// A round trip on Qt's own connection: the server has handled all that Qt has asked of it.
void syncWithQt();
// What the window itself holds, read from the server: the program's drawing, whether or not
// a compositor has put it on the screen yet.
QImage windowPixels(XWindow window);

// The window manager's own name (_NET_WM_NAME of its _NET_SUPPORTING_WM_CHECK window).
QString windowManagerName();

// Pixels where the two images differ inside rect (both in the same coordinates), with the
// first few described for a failure message.
struct Difference
{
    int count = 0;
    QString firstFew;
};
Difference compare(const QImage &seen, const QImage &expected, const QRect &rect,
        const QString &what, int describe = 3);

} // namespace x_probe
