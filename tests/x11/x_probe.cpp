/*
 * Reads windows, focus, pixels and events through one Xlib connection of its own, and sends input
 * and window requests by running xdotool and wmctrl as child processes. Most readers clear a
 * shared error count, make requests that wait for a reply, and return an empty result if the count
 * rose. The window manager's view comes from properties, which readProperty fetches and longs or
 * title decodes. Event watching needs order: the window is selected first, the action follows, and
 * the queue is read after a sync. The waiting functions poll these readers until a condition holds
 * or time runs out.
 */
#include "x11/x_probe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <poll.h>

namespace x_probe {

namespace {

// Xlib reports errors through the handler, not to the caller, so a reader sets this to 0, makes
// its request and tests it afterwards. The reset matters: errors from requests that nobody checked
// would otherwise spoil the next reading.
int errorsSeen = 0;

// A window may vanish between two requests; the probe then reads nothing rather than
// ending the test program, as Xlib's default handler would.
int countError(Display *, XErrorEvent *)
{
    ++errorsSeen;
    return 0;
}

// Opened on first use and kept until the process ends, so window selections and queued events live
// as long as the test program.
Display *server()
{
    static Display *display = [] {
        Display *opened = XOpenDisplay(nullptr);
        if (!opened)
            qFatal("x_probe: cannot open the display");
        // The handler belongs to the whole process, not to this connection: errors on any other
        // Xlib connection in the program are counted here too.
        XSetErrorHandler(countError);
        int eventBase = 0, errorBase = 0, major = 5, minor = 0;
        // The server answers XFixes requests only after the version has been agreed.
        if (XFixesQueryExtension(opened, &eventBase, &errorBase))
            XFixesQueryVersion(opened, &major, &minor);
        return opened;
    }();
    return display;
}

// False creates the atom if the server lacks it, so the result can be used at once; a property
// that nobody has set then simply reads as absent.
Atom atom(const char *name)
{
    return XInternAtom(server(), name, False);
}

// One property as Xlib returned it. Format 0 stands for absent or unreadable; count is in items,
// not bytes. The data is Xlib's allocation, hence XFree as the deleter.
struct Property
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    std::unique_ptr<unsigned char, int (*)(void *)> data{ nullptr, XFree };
};

// A property of a type other than the one asked for comes back with its real type and format but
// no items, so readers see it as empty.
Property readProperty(XWindow window, const char *name, Atom type = AnyPropertyType)
{
    Property p;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    errorsSeen = 0;
    // Offset and length are in 32-bit units: 1 << 22 units is 16 MiB, and anything beyond is left
    // unread. The call waits for the reply, so an error for a vanished window has been counted by
    // the time it returns.
    const int status = XGetWindowProperty(server(), window, atom(name), 0, 1 << 22, False, type,
            &p.type, &p.format, &p.count, &remaining, &data);
    // Ownership is taken before the status is looked at, so the buffer is freed on the failing
    // path too.
    p.data.reset(data);
    if (status != Success || errorsSeen) {
        p.count = 0;
        // longs and title both test the format first, so a zero here turns a failed read into an
        // empty result.
        p.format = 0;
    }
    return p;
}

// Xlib hands 32-bit items to the client as longs, whatever the width of a long.
QList<unsigned long> longs(const Property &p)
{
    QList<unsigned long> values;
    if (p.format != 32 || !p.data)
        return values;
    // The cast holds only for format 32, checked above. With 64-bit longs each item fills 8 bytes,
    // so the buffer must not be walked as 32-bit integers.
    const auto *items = reinterpret_cast<const unsigned long *>(p.data.get());
    for (unsigned long i = 0; i < p.count; ++i)
        values.append(items[i]);
    return values;
}

// Where a player's hand acts: the server itself, or, under a nested compositor, the outer
// server whose pointer and keyboard the compositor reads.
QString inputDisplay()
{
    return qEnvironmentVariable("KLURVA_X_INPUT_DISPLAY");
}

// With asInput, xdotool acts on the input display if one is set. Requests that name a window leave
// it false, because the window id means something only on the server under test.
bool runXdotool(const QStringList &arguments, bool asInput = false)
{
    QProcess xdotool;
    if (asInput && !inputDisplay().isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", inputDisplay());
        xdotool.setProcessEnvironment(environment);
    }
    xdotool.start("xdotool", arguments);
    if (!xdotool.waitForFinished(5000)) {
        xdotool.kill();
        // Collects the killed process before the QProcess goes out of scope.
        xdotool.waitForFinished();
        return false;
    }
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

} // namespace

XWindow rootWindow()
{
    return DefaultRootWindow(server());
}

QSize screenSize()
{
    Display *d = server();
    return { DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)) };
}

// The list is a property on the root window, kept by the window manager. If that dies, the last
// list stays and may name windows that are gone.
QList<XWindow> managedWindows()
{
    QList<XWindow> windows;
    for (unsigned long w : longs(readProperty(rootWindow(), "_NET_CLIENT_LIST", XA_WINDOW)))
        windows.append(w);
    return windows;
}

QList<XWindow> managedWindowsOf(qint64 pid)
{
    QList<XWindow> windows;
    for (XWindow w : managedWindows()) {
        // A window that sets no process id, or that vanishes before this read, gives an empty list
        // and is left out.
        const QList<long> pids = cardinalProperty(w, "_NET_WM_PID");
        if (pids.size() == 1 && pids.front() == pid)
            windows.append(w);
    }
    return windows;
}

// The result need not be a window: X uses 0 for no focus and 1 for focus that follows the
// pointer's root.
XWindow inputFocus()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(server(), &focus, &revert);
    return focus;
}

XWindow activeWindow()
{
    const QList<unsigned long> w = longs(readProperty(rootWindow(), "_NET_ACTIVE_WINDOW"));
    return w.isEmpty() ? 0 : w.front();
}

QString title(XWindow window)
{
    const Property p = readProperty(window, "_NET_WM_NAME", atom("UTF8_STRING"));
    if (p.format != 8 || !p.data)
        return {};
    // The count is the length in bytes, so the text need not end in a zero.
    return QString::fromUtf8(reinterpret_cast<const char *>(p.data.get()), qsizetype(p.count));
}

QStringList atomProperty(XWindow window, const char *property)
{
    QStringList names;
    for (unsigned long a : longs(readProperty(window, property, XA_ATOM))) {
        char *name = XGetAtomName(server(), a);
        names.append(QString::fromLatin1(name));
        XFree(name);
    }
    return names;
}

QList<long> cardinalProperty(XWindow window, const char *property)
{
    QList<long> values;
    for (unsigned long v : longs(readProperty(window, property, XA_CARDINAL)))
        values.append(long(v));
    return values;
}

XWindow transientFor(XWindow window)
{
    Window owner = 0;
    errorsSeen = 0;
    if (!XGetTransientForHint(server(), window, &owner) || errorsSeen)
        return 0;
    return owner;
}

QRect clientRect(XWindow window)
{
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    errorsSeen = 0;
    if (!XGetGeometry(server(), window, &root, &x, &y, &width, &height, &border, &depth))
        return {};
    int screenX = 0, screenY = 0;
    // XGetGeometry's x and y are relative to the parent, which is usually the window manager's
    // frame, so the origin is translated to the root instead. A client at (0,30) inside a
    // borderless frame at (100,100) gives (100,130).
    XTranslateCoordinates(server(), window, root, 0, 0, &screenX, &screenY, &child);
    if (errorsSeen)
        return {};
    return { screenX, screenY, int(width), int(height) };
}

bool isViewable(XWindow window)
{
    XWindowAttributes attributes{};
    errorsSeen = 0;
    if (!XGetWindowAttributes(server(), window, &attributes) || errorsSeen)
        return false;
    return attributes.map_state == IsViewable;
}

SizeHints normalHints(XWindow window)
{
    XSizeHints hints{};
    long supplied = 0;
    SizeHints result;
    errorsSeen = 0;
    if (!XGetWMNormalHints(server(), window, &hints, &supplied) || errorsSeen)
        return result;
    // The sizes mean something only when their flag is set; a failed read leaves both flags false.
    result.hasMinimum = hints.flags & PMinSize;
    result.hasMaximum = hints.flags & PMaxSize;
    result.minimum = { hints.min_width, hints.min_height };
    result.maximum = { hints.max_width, hints.max_height };
    return result;
}

FrameHints frameHints(XWindow window)
{
    const QList<unsigned long> items = longs(readProperty(window, "_MOTIF_WM_HINTS"));
    FrameHints hints;
    // The first item says which of the next two count: bit 1 for functions, bit 2 for decorations.
    // Items 2, 0, 10 give functions -1 and decorations 10, which is border and title.
    if (items.size() < 3)
        return hints;
    if (items[0] & 1)
        hints.functions = long(items[1]);
    if (items[0] & 2)
        hints.decorations = long(items[2]);
    return hints;
}

QList<QImage> icons(XWindow window)
{
    QList<QImage> pictures;
    const QList<unsigned long> data = longs(readProperty(window, "_NET_WM_ICON", XA_CARDINAL));
    // Pictures lie end to end, each as width, height, then width * height pixels by rows. A 16x16
    // picture takes 258 items, so the next one starts at index 258.
    qsizetype at = 0;
    while (at + 2 <= data.size()) {
        const auto width = qsizetype(data[at]), height = qsizetype(data[at + 1]);
        at += 2;
        // An empty size, or one that runs past the data, ends the walk, since the start of the
        // next picture cannot be known; those already read are kept.
        if (width <= 0 || height <= 0 || at + width * height > data.size())
            break;
        QImage picture(int(width), int(height), QImage::Format_ARGB32);
        // A 64-bit long may carry the sign in its upper half: 0xffffffffff102030 must become
        // 0xff102030.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, QRgb(data[at + y * width + x] & 0xffffffffu));
        at += width * height;
        pictures.append(picture);
    }
    return pictures;
}

namespace {

// What the drawable holds in that rectangle of its own, as the server reads it back.
QImage pixelsOf(XWindow drawable, const QRect &rect)
{
    // The server refuses to read a window that is not viewable, or a part that lies off the
    // screen; the caller then gets a null image.
    errorsSeen = 0;
    XImage *shot = XGetImage(server(), drawable, rect.x(), rect.y(), unsigned(rect.width()),
            unsigned(rect.height()), AllPlanes, ZPixmap);
    if (!shot || errorsSeen) {
        if (shot)
            XDestroyImage(shot);
        return {};
    }
    QImage picture(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            picture.setPixel(x, y, QRgb(0xff000000u | (XGetPixel(shot, x, y) & 0xffffffu)));
    XDestroyImage(shot);
    return picture;
}

// Waits, reading nothing but the probe's own connection, for a MapNotify of the window.
bool waitForMapNotify(XWindow window, int timeoutMs)
{
    // The caller must have selected structure events on the window beforehand. Only the matching
    // event is taken from the queue; others stay for later readers.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        XEvent event;
        if (XCheckTypedWindowEvent(server(), window, MapNotify, &event))
            return true;
        // Wakes as soon as the server sends something, and after 10 ms at the latest, so that the
        // time limit is checked again.
        pollfd watched{ ConnectionNumber(server()), POLLIN, 0 };
        ::poll(&watched, 1, 10);
    }
    return false;
}

} // namespace

QImage screenPixels(const QRect &rect)
{
    return pixelsOf(rootWindow(), rect);
}

QImage windowPixels(XWindow window)
{
    return pixelsOf(window, QRect(QPoint(0, 0), clientRect(window).size()));
}

void watchWindow(XWindow window)
{
    // This replaces the probe's earlier selection on the window. pixelsAsMapped sets a mask of its
    // own and clears it at the end, so a window must be watched again after it.
    XSelectInput(server(), window, StructureNotifyMask | FocusChangeMask);
    XSync(server(), False);
}

void syncWithQt()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *qt = x11 ? x11->connection() : nullptr;
    // Any request with a reply would do: the server handles one connection's requests in order, so
    // this reply proves the earlier ones done. The reply is malloc'ed and freed here.
    if (qt)
        std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
}

QList<WindowEvent> windowEventsSoFar()
{
    // The order matters: first the server finishes Qt's requests, then the probe's own round trip
    // brings the resulting events into its queue. The other way round, the latest map or unmap
    // could be missed.
    syncWithQt();
    XSync(server(), False);
    QList<WindowEvent> events;
    while (XPending(server())) {
        XEvent e;
        XNextEvent(server(), &e);
        // Event and window are equal when the window reports on itself; they differ when a parent
        // reports on a child. Focus events of detail NotifyPointer are passed over, as they tell
        // where the pointer is, not that the focus came to the window. Whatever matches no branch
        // is dropped.
        if (e.type == MapNotify && e.xmap.event == e.xmap.window)
            events.append({ e.xmap.window, WindowEvent::Mapped });
        else if (e.type == UnmapNotify && e.xunmap.event == e.xunmap.window)
            events.append({ e.xunmap.window, WindowEvent::Unmapped });
        else if (e.type == FocusIn && e.xfocus.detail != NotifyPointer)
            events.append({ e.xfocus.window, WindowEvent::FocusGained });
    }
    return events;
}

QImage pixelsAsMapped(XWindow window, const std::function<void()> &map, int timeoutMs)
{
    // Selected and synced before map() runs, or the notification could be sent before the server
    // knew of the interest in it.
    XSelectInput(server(), window, StructureNotifyMask);
    XSync(server(), False);
    // A map of an earlier show, left by a watch of the window, is not this one.
    XEvent earlier;
    while (XCheckWindowEvent(server(), window, StructureNotifyMask, &earlier)) { }
    map();
    QImage picture;
    if (waitForMapNotify(window, timeoutMs)) {
        // The client window is mapped before its frame; its pixels can be read once both are.
        QElapsedTimer waited;
        waited.start();
        // Sleeps rather than running Qt's event loop, which would let a window of this process
        // paint first. The clock is a fresh one, so the whole call can take about twice timeoutMs.
        while (!isViewable(window) && waited.elapsed() < timeoutMs)
            QThread::msleep(1);
        if (isViewable(window))
            picture = pixelsOf(window, QRect(QPoint(), clientRect(window).size()));
    }
    // Leaves no selection and no structure events behind, so a later windowEventsSoFar does not
    // report this map.
    XSelectInput(server(), window, NoEventMask);
    XSync(server(), False);
    XEvent left;
    while (XCheckWindowEvent(server(), window, StructureNotifyMask, &left)) { }
    return picture;
}

PointerPicture pointerPicture()
{
    PointerPicture pointer;
    errorsSeen = 0;
    XFixesCursorImage *cursor = XFixesGetCursorImage(server());
    if (!cursor || errorsSeen)
        return pointer;
    // The server keeps cursor pixels premultiplied.
    QImage picture(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
    // XFixes gives one unsigned long per pixel, whatever its width, hence an index by pixel and
    // the mask.
    for (int y = 0; y < cursor->height; ++y)
        for (int x = 0; x < cursor->width; ++x)
            picture.setPixel(x, y, QRgb(cursor->pixels[y * cursor->width + x] & 0xffffffffu));
    pointer.image = picture.convertToFormat(QImage::Format_ARGB32);
    pointer.hotSpot = { cursor->xhot, cursor->yhot };
    pointer.valid = true;
    XFree(cursor);
    return pointer;
}

namespace {

// A nested compositor moves its own pointer by the outer pointer's steps, stopped at its
// screen's edges; from the top-left corner of both, a step lands where it is aimed.
QStringList pointerTo(QPoint onScreen)
{
    // For (300,200) under a nested compositor this gives "mousemove 0 0 mousemove 300 200", run by
    // one xdotool; otherwise only the last move.
    QStringList arguments;
    if (!inputDisplay().isEmpty())
        arguments << "mousemove"
                  << "0"
                  << "0";
    return arguments << "mousemove" << QString::number(onScreen.x())
                     << QString::number(onScreen.y());
}

} // namespace

bool click(QPoint onScreen, int button)
{
    // No --sync on the move: it never returns when the pointer is already there.
    return runXdotool(
            pointerTo(onScreen) + QStringList{ "click", "--delay", "0", QString::number(button) },
            true);
}

bool movePointer(QPoint onScreen)
{
    return runXdotool(pointerTo(onScreen), true);
}

bool pressKeys(const QStringList &keys)
{
    // The keys are pressed one after another and name no window: they go to whichever has the
    // focus.
    return runXdotool(QStringList{ "key", "--delay", "0" } + keys, true);
}

bool activate(XWindow window)
{
    return runXdotool({ "windowactivate", QString::number(window) });
}

bool moveFromOutside(XWindow window, QPoint topLeft)
{
    // Success means that the request was sent, not that the window has moved; the same holds for
    // the resize below.
    return runXdotool({ "windowmove", QString::number(window), QString::number(topLeft.x()),
            QString::number(topLeft.y()) });
}

bool resizeFromOutside(XWindow window, QSize size)
{
    return runXdotool({ "windowsize", QString::number(window), QString::number(size.width()),
            QString::number(size.height()) });
}

bool addStates(XWindow window, const QStringList &states)
{
    // With -i, wmctrl takes the window as a number instead of a title. Two states are joined into
    // one request, such as "add,maximized_vert,maximized_horz".
    QProcess wmctrl;
    wmctrl.start(
            "wmctrl", { "-i", "-r", QString::number(window), "-b", "add," + states.join(',') });
    if (!wmctrl.waitForFinished(5000)) {
        wmctrl.kill();
        wmctrl.waitForFinished();
        return false;
    }
    return wmctrl.exitStatus() == QProcess::NormalExit && wmctrl.exitCode() == 0;
}

namespace {

const char *const StretchedStates[] = { "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN" };

// Both tests are needed: a window may be back at its size and still carry a state, or have lost
// the state before it shrinks. Any one of the three states is enough to fail.
bool standsAtSizeUnstretched(XWindow window, QSize size)
{
    const QStringList states = atomProperty(window, "_NET_WM_STATE");
    return clientRect(window).size() == size
            && std::none_of(std::begin(StretchedStates), std::end(StretchedStates),
                    [&states](const char *s) { return states.contains(s); });
}

} // namespace

bool stretchAgainAndAgain(XWindow window, const QStringList &states, QSize resizeTo, int times,
        QSize size, QString *why)
{
    for (int request = 1; request <= times; ++request) {
        if (!(states.isEmpty() ? resizeFromOutside(window, resizeTo) : addStates(window, states))) {
            *why = QStringLiteral("request %1 could not be sent").arg(request);
            return false;
        }
        // The window manager answers the request first, the game then; a window seen at size
        // before either has answered passes to the next request, which finds it stretched.
        QTest::qWait(300);
        // Waiting runs the event loop, so a game in the test's own process can answer. Each
        // request gets 300 ms plus up to 2 s.
        if (!QTest::qWaitFor([&] { return standsAtSizeUnstretched(window, size); }, 2000)) {
            // Read anew for the message, so it can differ from what the last failed check saw.
            const QSize now = clientRect(window).size();
            *why = QStringLiteral("after request %1: %2x%3, %4")
                           .arg(request)
                           .arg(now.width())
                           .arg(now.height())
                           .arg(atomProperty(window, "_NET_WM_STATE").join(' '));
            return false;
        }
    }
    return true;
}

QString windowManagerName()
{
    // After the window manager has died the property may still name its destroyed window; reading
    // that title fails and gives an empty name, the same as no window manager.
    const QList<unsigned long> check =
            longs(readProperty(rootWindow(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW));
    return check.isEmpty() ? QString() : title(check.front());
}

Difference compare(const QImage &seen, const QImage &expected, const QRect &rect,
        const QString &what, int describe)
{
    Difference difference;
    // Only the area common to both images is compared. A null or smaller image shrinks it, down to
    // nothing, and yields a count of 0, so callers must check the sizes themselves.
    const QRect inBoth = rect & seen.rect() & expected.rect();
    for (int y = inBoth.top(); y <= inBoth.bottom(); ++y)
        for (int x = inBoth.left(); x <= inBoth.right(); ++x) {
            // The alpha byte is masked off; only the colour counts.
            const QRgb s = seen.pixel(x, y) & 0xffffffu, e = expected.pixel(x, y) & 0xffffffu;
            if (s == e)
                continue;
            // The count is tested before it grows: with describe at 3, differences 1 to 3 are
            // described and the rest only counted.
            if (difference.count++ < describe)
                difference.firstFew += QStringLiteral("%1 at (%2,%3): seen #%4, expected #%5; ")
                                               .arg(what)
                                               .arg(x)
                                               .arg(y)
                                               .arg(s, 6, 16, QChar('0'))
                                               .arg(e, 6, 16, QChar('0'));
        }
    return difference;
}

XWindow waitForWindow(qint64 pid, const QString &wanted, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        // The list is fetched anew each round, since the window may be managed before it is
        // viewable or has its title. With a timeout of 0 it never looks.
        for (XWindow w : managedWindowsOf(pid))
            if (isViewable(w) && title(w) == wanted)
                return w;
        QTest::qWait(10);
    }
    return 0;
}

void endGame(QProcess &game)
{
    // Must be read before the kill: afterwards the process id and the windows' own properties are
    // gone.
    const QList<XWindow> windows = managedWindowsOf(game.processId());
    game.kill();
    game.waitForFinished(3000);
    QElapsedTimer waited;
    waited.start();
    const auto stillManaged = [&windows] {
        const QList<XWindow> managed = managedWindows();
        return std::any_of(windows.begin(), windows.end(),
                [&managed](XWindow w) { return managed.contains(w); });
    };
    // Gives up after 3 s even if a window is still listed, as it would be with no window manager
    // left to update the list. A game that had no windows does not wait here.
    while (stillManaged() && waited.elapsed() < 3000)
        QThread::msleep(10);
}

} // namespace x_probe
