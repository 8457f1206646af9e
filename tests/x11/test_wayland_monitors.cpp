// Two monitors in a Wayland session, the game an X client of XWayland under mutter: the game
// opens centred on the monitor the player is using, which the compositor knows and XWayland
// does not. XWayland knows the pointer only while it is over an X window; elsewhere the
// position an X client reads is where the pointer last left one.
#include "x11/two_monitors.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace two_monitors;
using namespace x_probe;

namespace {

// Whether the compositor shows the window: the game keeps it unseen (opacity 0) while it is
// being placed.
bool isSeen(XWindow window)
{
    const QList<long> opacity = cardinalProperty(window, "_NET_WM_WINDOW_OPACITY");
    return isViewable(window) && (opacity.isEmpty() || quint32(opacity.front()) != 0);
}

// The compositor's own pointer, moved as a player's hand would move it, through mutter's
// remote desktop service on the session bus. The session lasts as long as this connection.
class CompositorPointer
{
public:
    CompositorPointer()
    {
        const QString service = "org.gnome.Mutter.RemoteDesktop";
        QDBusInterface desktop(
                service, "/org/gnome/Mutter/RemoteDesktop", service, QDBusConnection::sessionBus());
        const QDBusReply<QDBusObjectPath> path = desktop.call("CreateSession");
        if (!path.isValid()) {
            failure = "no remote desktop session: " + path.error().message();
            return;
        }
        session = std::make_unique<QDBusInterface>(
                service, path.value().path(), service + ".Session", QDBusConnection::sessionBus());
        const QDBusMessage started = session->call("Start");
        if (started.type() == QDBusMessage::ErrorMessage)
            failure = "the remote desktop session did not start: " + started.errorMessage();
    }
    ~CompositorPointer()
    {
        if (session)
            session->call("Stop");
    }

    // Into the top left corner, against the edges, then on to the point.
    bool moveTo(QPoint onScreen)
    {
        return move(-100000, -100000) && move(onScreen.x(), onScreen.y());
    }

    QString failure;

private:
    bool move(double dx, double dy)
    {
        const QDBusMessage moved = session->call("NotifyPointerMotionRelative", dx, dy);
        if (moved.type() == QDBusMessage::ErrorMessage)
            failure = "the pointer did not move: " + moved.errorMessage();
        return moved.type() != QDBusMessage::ErrorMessage;
    }

    std::unique_ptr<QDBusInterface> session;
};

} // namespace

class TestWaylandMonitors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // A game that opens on the other monitor is a game the player has to go looking for; one
    // left unseen while it waits to be placed is not there at all. The secret-row window
    // belongs over the board.
    void opensCentredOnTheMonitorThePlayerIsUsing_data();
    void opensCentredOnTheMonitorThePlayerIsUsing();

private:
    std::unique_ptr<CompositorPointer> pointer;
};

void TestWaylandMonitors::initTestCase()
{
    QVERIFY2(QFileInfo::exists(KLURVA_BINARY), KLURVA_BINARY);
    QVERIFY2(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"),
            "not in a Wayland session (wayland-session)");
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    for (int m = 1; m <= 2; ++m)
        QCOMPARE(screens[m - 1]->geometry(), Monitors[m]);
    pointer = std::make_unique<CompositorPointer>();
    QVERIFY2(pointer->failure.isEmpty(), qPrintable(pointer->failure));
}

void TestWaylandMonitors::opensCentredOnTheMonitorThePlayerIsUsing_data()
{
    QTest::addColumn<int>("playerOn"); // the monitor that holds the compositor's pointer
    QTest::newRow("player on the left, X pointer last seen on the right") << 1;
    QTest::newRow("player on the right, X pointer last seen on the left") << 2;
}

void TestWaylandMonitors::opensCentredOnTheMonitorThePlayerIsUsing()
{
    QFETCH(int, playerOn);
    const int other = 3 - playerOn;
    // Where an X client will believe the pointer: on the other monitor, where it last was
    // over an X window as far as XWayland knows.
    const QPoint stale = Monitors[other].center();
    QVERIFY(movePointer(stale));
    QVERIFY(pointer->moveTo(Monitors[playerOn].center()));
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), stale, 2000);

    Game game;
    const XWindow board = game.waitForBoard();
    QVERIFY2(board, "no main window");
    // Wherever it is seen, it is seen centred: until then it stands where the compositor put
    // it, unseen.
    const QPoint centred = centredOn(playerOn, MainClient);
    QStringList seenElsewhere;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000) {
        const QPoint at = clientRect(board).topLeft();
        if (at != centred && isSeen(board))
            seenElsewhere << QStringLiteral("(%1,%2)").arg(at.x()).arg(at.y());
        if (at == centred && isSeen(board))
            break;
        QTest::qWait(1);
    }
    QCOMPARE(clientRect(board).topLeft(), centred);
    QVERIFY2(isSeen(board), "left unseen");
    QVERIFY2(seenElsewhere.isEmpty(), qPrintable("seen at " + seenElsewhere.join(' ')));

    QString why;
    const XWindow secret = game.startFromTheKeyboard(board, &why);
    QVERIFY2(secret, qPrintable(why));
    QCOMPARE(placeOnceSettled(secret, centredOn(playerOn, SecretClient)),
            centredOn(playerOn, SecretClient));
}

QTEST_MAIN(TestWaylandMonitors)
#include "test_wayland_monitors.moc"
