// The real game under a window manager that stretches the board again each time the game takes
// the stretch off: the game answers a few times, then leaves it be and uses no CPU, shows its
// face colour where it is stretched, and takes up its size again when the player acts on it.
#include "desktop/desktop.h"
#include "x11/x_probe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

using namespace x_probe;

namespace {

const QString MainTitle = QStringLiteral(" Klurva av Snurrebo");
const QSize ClientSize(653, 380);

bool isStretched(XWindow window)
{
    return atomProperty(window, "_NET_WM_STATE").contains("_NET_WM_STATE_FULLSCREEN");
}

// The processor time the process has used, in the kernel's ticks.
long long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Past the command's name, which may hold blanks: utime and stime are fields 14 and 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// A window manager's helper that puts the window in full screen again the moment its state says it is
// not, heard from the server's own events on a connection of its own.
class Fighter
{
public:
    explicit Fighter(XWindow window) : display(XOpenDisplay(nullptr)), window(Window(window))
    {
        if (!display)
            return;
        state = XInternAtom(display, "_NET_WM_STATE", False);
        full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
        XSelectInput(display, this->window, PropertyChangeMask);
        XSync(display, False);
    }
    ~Fighter()
    {
        if (display)
            XCloseDisplay(display);
    }
    bool ready() const { return display != nullptr; }

    // Stretches it, then again whenever a change leaves it unstretched, until it has stood
    // stretched for quietMs or it was seen unstretched mostTimes; how many times it was.
    int fight(int quietMs, int mostTimes)
    {
        int unstretched = 0;
        bool stretched = false;
        stretch();
        while (unstretched < mostTimes && waitForAChange(quietMs)) {
            const bool now = isStretched();
            if (stretched && !now)
                ++unstretched;
            // Read late, after both the stretch and its undoing, the state never looked
            // stretched; it is stretched again all the same.
            if (!now)
                stretch();
            stretched = now;
        }
        return unstretched;
    }

private:
    void stretch()
    {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = state;
        message.xclient.format = 32;
        message.xclient.data.l[0] = 1; // add
        message.xclient.data.l[1] = long(full);
        message.xclient.data.l[3] = 2; // from a pager, as a window manager's own would be
        XSendEvent(display, DefaultRootWindow(display), False,
                SubstructureRedirectMask | SubstructureNotifyMask, &message);
        XFlush(display);
    }

    bool isStretched()
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        bool stretched = false;
        if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format,
                    &count, &after, &data)
                        == Success
                && data) {
            const auto *atoms = reinterpret_cast<const Atom *>(data);
            for (unsigned long i = 0; i < count; ++i)
                stretched = stretched || atoms[i] == full;
        }
        if (data)
            XFree(data);
        return stretched;
    }

    // A change of the window's state within that time; false when none came.
    bool waitForAChange(int withinMs)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == PropertyNotify && event.xproperty.atom == state)
                    return true;
            }
            const qint64 left = withinMs - clock.elapsed();
            if (left <= 0)
                return false;
            pollfd watched{ ConnectionNumber(display), POLLIN, 0 };
            ::poll(&watched, 1, int(left));
        }
    }

    Display *display;
    Window window;
    Atom state = 0, full = 0;
};

} // namespace

class TestXStretchFight : public QObject
{
    Q_OBJECT

private slots:
    void aWindowManagerThatKeepsStretchingIsLeftBeThenAnsweredOnThePlayersAct();
};

void TestXStretchFight::aWindowManagerThatKeepsStretchingIsLeftBeThenAnsweredOnThePlayersAct()
{
    QProcess game;
    game.start(KLURVA_BINARY, {});
    QVERIFY(game.waitForStarted());
    const XWindow w = waitForWindow(game.processId(), MainTitle, 20000);
    QVERIFY2(w, qPrintable(game.readAllStandardError()));

    // Stretched again as soon as the game has taken it off, until the game has let it stand
    // stretched ten times as long as a quick answer would take: the game has left it be.
    // How many times it is taken off before that depends on how quickly this fighter gets
    // its turn (on a busy machine the game may never see the window standing right between
    // two stretches), but never more than the game asks of any window manager within its
    // fight's time.
    Fighter fighter(w);
    QVERIFY(fighter.ready());
    const int answers =
            fighter.fight(10 * desktop::FixedSizeQuickMs, 10 * desktop::FixedSizeRequestsAtMost);
    QVERIFY2(answers <= desktop::FixedSizeRequestsAtMost,
            qPrintable(QStringLiteral("the game answered %1 times").arg(answers)));
    QVERIFY2(answers >= 1, "the game never answered the stretch");
    QTRY_VERIFY_WITH_TIMEOUT(isStretched(w), 2000);

    // Left be, it waits on nothing.
    const long long before = cpuTicks(game.processId());
    QTest::qWait(1000);
    const long long after = cpuTicks(game.processId());
    QVERIFY(before >= 0);
    QCOMPARE(after - before, 0LL);

    // Where it is stretched, one colour and not black: the face, as the board's own edge.
    const QRect stretched = clientRect(w);
    QVERIFY(stretched.width() > ClientSize.width() + 20);
    const QImage beyond = screenPixels(
            QRect(stretched.left() + ClientSize.width() + 2, stretched.top() + 10, 16, 16));
    QVERIFY(!beyond.isNull());
    const QRgb face = beyond.pixel(0, 0) & 0xffffff;
    QVERIFY2(face != 0, "black where the board is stretched");
    for (int y = 0; y < beyond.height(); ++y)
        for (int x = 0; x < beyond.width(); ++x)
            QCOMPARE(beyond.pixel(x, y) & 0xffffff, face);

    // The player acts on the board: the game takes its size back.
    QVERIFY(click(
            clientRect(w).topLeft() + QPoint(ClientSize.width() - 3, ClientSize.height() - 3)));
    QTRY_VERIFY_WITH_TIMEOUT(!isStretched(w) && clientRect(w).size() == ClientSize, 5000);
    endGame(game);
}

QTEST_MAIN(TestXStretchFight)
#include "test_x_stretch_fight.moc"
