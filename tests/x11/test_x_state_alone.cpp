// The real game with no window manager but this test, which plays one that marks the board
// stretched and leaves its size alone, as one that honours the size hints but not the
// window's wish does. The board's size never changes, so only the state itself can tell the
// game; it must ask, on the root window as any window manager hears it, for the state off.
#include "x11/x_probe.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

using namespace x_probe;

namespace {

const QString MainTitle = QStringLiteral(" Klurva av Snurrebo");

// The test's own connection: it writes the state as a window manager does, and hears on the
// root window what the game asks of the window manager.
class StateWriter
{
public:
    explicit StateWriter(XWindow window) : display(XOpenDisplay(nullptr)), window(Window(window))
    {
        if (!display)
            return;
        state = XInternAtom(display, "_NET_WM_STATE", False);
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }
    ~StateWriter()
    {
        if (display)
            XCloseDisplay(display);
    }
    bool ready() const { return display != nullptr; }

    void mark(const QStringList &states)
    {
        std::vector<Atom> atoms;
        for (const QString &name : states)
            atoms.push_back(XInternAtom(display, name.toLatin1().constData(), False));
        XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char *>(atoms.data()), int(atoms.size()));
        XFlush(display);
    }

    // The states the game asked to take off that window, within that time.
    QStringList askedOff(int withinMs)
    {
        QStringList asked;
        QElapsedTimer clock;
        clock.start();
        for (qint64 left = withinMs; left > 0; left = withinMs - clock.elapsed()) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                const XClientMessageEvent &message = event.xclient;
                if (event.type != ClientMessage || message.window != window
                        || message.message_type != state || message.data.l[0] != 0)
                    continue;
                for (int i : { 1, 2 })
                    if (message.data.l[i])
                        asked.append(atomName(Atom(message.data.l[i])));
            }
            if (!asked.isEmpty())
                return asked;
            pollfd watched{ ConnectionNumber(display), POLLIN, 0 };
            ::poll(&watched, 1, int(left));
        }
        return asked;
    }

private:
    QString atomName(Atom atom)
    {
        char *name = XGetAtomName(display, atom);
        const QString named = QString::fromLatin1(name);
        XFree(name);
        return named;
    }

    Display *display;
    Window window;
    Atom state = 0;
};

// The process's viewable top-level window of that title; with no window manager no list of
// clients is kept, so it is looked for among the root window's children.
XWindow topLevelWindow(qint64 pid, const QString &wanted, int timeoutMs)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    XWindow found = 0;
    QElapsedTimer clock;
    clock.start();
    while (!found && clock.elapsed() < timeoutMs) {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i)
                if (cardinalProperty(children[i], "_NET_WM_PID").value(0) == pid
                        && isViewable(children[i]) && title(children[i]) == wanted)
                    found = children[i];
            XFree(children);
        }
        if (!found)
            QTest::qWait(10);
    }
    XCloseDisplay(display);
    return found;
}

} // namespace

class TestXStateAlone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void asksForAStretchedStateOffThoughTheSizeStays_data();
    void asksForAStretchedStateOffThoughTheSizeStays();

private:
    QProcess game;
    XWindow board = 0;
};

void TestXStateAlone::initTestCase()
{
    game.start(KLURVA_BINARY, {});
    QVERIFY(game.waitForStarted());
    board = topLevelWindow(game.processId(), MainTitle, 20000);
    QVERIFY2(board, qPrintable(game.readAllStandardError()));
}

void TestXStateAlone::cleanupTestCase()
{
    game.kill();
    game.waitForFinished(3000);
}

void TestXStateAlone::asksForAStretchedStateOffThoughTheSizeStays_data()
{
    QTest::addColumn<QStringList>("marked");
    // Qt tells the first two as a change of its window state; the third it does not, and
    // only the server's own property change tells the game.
    QTest::newRow("full screen") << QStringList{ "_NET_WM_STATE_FULLSCREEN" };
    QTest::newRow("maximised") << QStringList{ "_NET_WM_STATE_MAXIMIZED_VERT",
        "_NET_WM_STATE_MAXIMIZED_HORZ" };
    QTest::newRow("maximised one way, among other states")
            << QStringList{ "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_MAXIMIZED_HORZ" };
}

void TestXStateAlone::asksForAStretchedStateOffThoughTheSizeStays()
{
    QFETCH(QStringList, marked);
    const QRect before = clientRect(board);
    StateWriter windowManager(board);
    QVERIFY(windowManager.ready());
    windowManager.mark(marked);
    const QStringList asked = windowManager.askedOff(5000);
    for (const QString &state : marked)
        if (state != "_NET_WM_STATE_ABOVE")
            QVERIFY2(asked.contains(state),
                    qPrintable(state + " not asked off: " + asked.join(' ')));
    QVERIFY2(!asked.contains("_NET_WM_STATE_ABOVE"), "a state the game has no quarrel with");
    // This window manager does as it is asked; the next row starts from a plain state.
    windowManager.mark({});
    QCOMPARE(clientRect(board), before);
}

QTEST_MAIN(TestXStateAlone)
#include "test_x_state_alone.moc"
