// Two outputs in a Wayland session under KWin, the game an X client of XWayland: the board
// opens centred on the output that holds KWin's pointer. KWin maps a new window in a 1x1
// frame at the corner of the first output and places it a moment later, so a game that
// takes its place too soon opens on the first output. The test keeps the server's own
// account of the board's frame, event by event, as any other X client would see it.
#include "x11/two_monitors.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace two_monitors;

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> Owned<Reply> owned(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

// KWin's own pointer, put at a point through its fake-input protocol.
bool putKWinPointerAt(QPoint at)
{
    return runTool(KLURVA_KWIN_POINTER, { QString::number(at.x()), QString::number(at.y()) });
}

// Where the client area of that size stands centred on the screen, as the game centres it.
QPoint centredOnScreen(const QRect &screen, QSize size)
{
    return screen.topLeft()
            + QPoint(
                    screen.width() / 2 - size.width() / 2, screen.height() / 2 - size.height() / 2);
}

// Every top-level window (a frame of KWin's, or a window of the game before it is framed),
// and every window's opacity, as the events on a connection of the test's own tell them, in
// their order. A window is seen while its top-level frame is mapped and it is not wholly
// transparent.
class ServerAccount
{
public:
    ServerAccount()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        opacityAtom = internAtom("_NET_WM_WINDOW_OPACITY");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }
    ~ServerAccount() { xcb_disconnect(c); }

    bool connected() const { return !xcb_connection_has_error(c); }

    // Reads every event that has come, and checks each new state of the board's frame.
    void readEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            take(event);
            std::free(event);
            check();
        }
    }

    // The game's board, once known: events from then on are checked against where it may be
    // seen; those before are checked at once from what was recorded.
    void watch(xcb_window_t window, const QRect &allowed, QPoint centred)
    {
        board = window;
        allowedOutput = allowed;
        centredAt = centred;
        boardFrame = topLevelOf(board);
        for (const Frame &state : history.value(boardFrame))
            checkState(state, transparentAt(state.sequence));
    }

    bool seenCentred() const
    {
        const Frame now = frames.value(boardFrame);
        return board && now.mapped && !transparent.value(board, true)
                && clientCorner() == centredAt;
    }

    QStringList seenElsewhere;

private:
    struct Frame
    {
        bool mapped = false;
        QRect rect;
        int sequence = 0;
    };
    struct Opacity
    {
        int sequence;
        bool transparent;
    };

    xcb_atom_t internAtom(const char *name)
    {
        const auto reply = owned(xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    void take(const xcb_generic_event_t *event)
    {
        ++sequence;
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            // Listen first, then read: no change is lost in between.
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, e->window, XCB_CW_EVENT_MASK, &mask);
            setTransparent(e->window, readTransparent(e->window));
            record(e->window, [&](Frame &f) { f.rect = QRect(e->x, e->y, e->width, e->height); });
            break;
        }
        case XCB_MAP_NOTIFY:
            record(reinterpret_cast<const xcb_map_notify_event_t *>(event)->window,
                    [](Frame &f) { f.mapped = true; });
            break;
        case XCB_UNMAP_NOTIFY:
            record(reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window,
                    [](Frame &f) { f.mapped = false; });
            break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (e->event == root)
                record(e->window,
                        [&](Frame &f) { f.rect = QRect(e->x, e->y, e->width, e->height); });
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (e->atom == opacityAtom)
                setTransparent(e->window,
                        e->state == XCB_PROPERTY_NEW_VALUE && readTransparent(e->window));
            break;
        }
        }
    }

    template <typename Change> void record(xcb_window_t window, Change change)
    {
        Frame &frame = frames[window];
        change(frame);
        frame.sequence = sequence;
        history[window].append(frame);
    }

    void setTransparent(xcb_window_t window, bool value)
    {
        transparent[window] = value;
        opacityHistory[window].append({ sequence, value });
    }

    bool readTransparent(xcb_window_t window)
    {
        const auto reply = owned(xcb_get_property_reply(
                c, xcb_get_property(c, 0, window, opacityAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        return reply && xcb_get_property_value_length(reply.get()) == 4
                && *static_cast<const uint32_t *>(xcb_get_property_value(reply.get())) == 0;
    }

    bool transparentAt(int at) const
    {
        bool value = false;
        for (const Opacity &o : opacityHistory.value(board))
            if (o.sequence <= at)
                value = o.transparent;
        return value;
    }

    void check()
    {
        if (board && frames.contains(boardFrame))
            checkState(frames.value(boardFrame), transparent.value(board, false));
    }

    void checkState(const Frame &state, bool isTransparent)
    {
        if (state.mapped && !isTransparent && !allowedOutput.contains(state.rect))
            seenElsewhere << QStringLiteral("%1x%2+%3+%4")
                                     .arg(state.rect.width())
                                     .arg(state.rect.height())
                                     .arg(state.rect.x())
                                     .arg(state.rect.y());
    }

    xcb_window_t topLevelOf(xcb_window_t window)
    {
        for (int level = 0; level < 8; ++level) {
            const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
            if (!tree || tree->parent == root)
                return window;
            window = tree->parent;
        }
        return window;
    }

    QPoint clientCorner() const
    {
        const auto reply = owned(xcb_translate_coordinates_reply(
                c, xcb_translate_coordinates(c, board, root, 0, 0), nullptr));
        return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
    }

    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t opacityAtom = 0;
    int sequence = 0;
    QHash<xcb_window_t, Frame> frames;
    QHash<xcb_window_t, QList<Frame>> history;
    QHash<xcb_window_t, bool> transparent;
    QHash<xcb_window_t, QList<Opacity>> opacityHistory;
    xcb_window_t board = 0, boardFrame = 0;
    QRect allowedOutput;
    QPoint centredAt;
};

} // namespace

class TestWaylandKWin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // A game that opens on the other output is a game the player has to go looking for, and
    // one glimpsed there first has jumped under the player's eyes.
    void opensCentredOnTheOutputOfKWinsPointer_data();
    void opensCentredOnTheOutputOfKWinsPointer();
};

void TestWaylandKWin::initTestCase()
{
    QVERIFY2(QFileInfo::exists(KLURVA_BINARY), KLURVA_BINARY);
    QVERIFY2(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"),
            "not in a Wayland session (kwin-session)");
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void TestWaylandKWin::opensCentredOnTheOutputOfKWinsPointer_data()
{
    QTest::addColumn<int>("output"); // 0 or 1: the output that holds KWin's pointer
    // The first output is where a game that looks too soon lands; the second is where the
    // fault shows, so most starts are there.
    for (int start = 1; start <= 10; ++start)
        QTest::addRow("second output, start %d", start) << 1;
    for (int start = 1; start <= 2; ++start)
        QTest::addRow("first output, start %d", start) << 0;
}

void TestWaylandKWin::opensCentredOnTheOutputOfKWinsPointer()
{
    QFETCH(int, output);
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QRect playerOn = screens[output]->geometry();
    QVERIFY(putKWinPointerAt(playerOn.center()));

    ServerAccount account;
    QVERIFY(account.connected());
    Game game;
    QElapsedTimer waited;
    waited.start();
    x_probe::XWindow board = 0;
    while (!board && waited.elapsed() < 10000) {
        account.readEvents();
        const QList<x_probe::XWindow> windows = x_probe::managedWindowsOf(game.process.processId());
        for (x_probe::XWindow w : windows)
            if (x_probe::title(w) == MainTitle)
                board = w;
        QTest::qWait(1);
    }
    QVERIFY2(board, "no main window");
    const QPoint centred = centredOnScreen(playerOn, MainClient);
    account.watch(xcb_window_t(board), playerOn, centred);
    while (!account.seenCentred() && waited.elapsed() < 10000) {
        QTest::qWait(1);
        account.readEvents();
    }
    QCOMPARE(x_probe::clientRect(board).topLeft(), centred);
    QVERIFY2(account.seenCentred(), "left unseen");
    QVERIFY2(account.seenElsewhere.isEmpty(),
            qPrintable("seen outside the player's output at " + account.seenElsewhere.join(' ')));
}

QTEST_MAIN(TestWaylandKWin)
#include "test_wayland_kwin.moc"
