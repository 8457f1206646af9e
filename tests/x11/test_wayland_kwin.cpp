// Two outputs in a Wayland session under KWin, the game an X client of XWayland: the board
// opens centred on the output that holds KWin's pointer. KWin maps a new window in a 1x1
// frame at the corner of the first output and places it a moment later, so a game that
// takes its place too soon opens on the first output. The test keeps the server's own
// account of the board's frame, event by event, as any other X client would see it.
#include "x11/frame_account.h"
#include "x11/two_monitors.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <algorithm>

using namespace two_monitors;
using frame_account::ServerAccount;

namespace {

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
    // 0 is the left output, 1 the right. The left is where a game that looks too soon lands; the second is where the
    // fault shows, so most starts are there.
    for (int start = 1; start <= 10; ++start)
        QTest::addRow("second output, start %d", start) << 1;
    for (int start = 1; start <= 2; ++start)
        QTest::addRow("first output, start %d", start) << 0;
}

namespace {

struct Start
{
    QString failure; // empty when the board came, seen, centred on the player's output, and
            // the secret row after it
    QStringList seenElsewhere, maybeSeenElsewhere;
};

// One start of the game with KWin's pointer on that output, watched from before it begins.
Start startOnce(const QRect &playerOn)
{
    Start start;
    ServerAccount account;
    if (!account.connected()) {
        start.failure = "no connection to the X server";
        return start;
    }
    Game game;
    QElapsedTimer waited;
    waited.start();
    x_probe::XWindow board = 0;
    while (!board && waited.elapsed() < 10000) {
        account.readEvents();
        for (x_probe::XWindow w : x_probe::managedWindowsOf(game.process.processId()))
            if (x_probe::title(w) == MainTitle)
                board = w;
        QTest::qWait(1);
    }
    if (!board) {
        start.failure = "no main window";
        return start;
    }
    const QPoint centred = centredOnScreen(playerOn, MainClient);
    account.watch(xcb_window_t(board), playerOn, centred);
    while (!account.seenCentred() && waited.elapsed() < 10000) {
        QTest::qWait(1);
        account.readEvents();
    }
    const QPoint at = x_probe::clientRect(board).topLeft();
    if (at != centred)
        start.failure = QStringLiteral("at (%1,%2), not centred at (%3,%4)")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(centred.x())
                                .arg(centred.y());
    else if (!account.seenCentred())
        start.failure = "left unseen";
    // The secret-row window belongs over the board, on the same output.
    if (start.failure.isEmpty()) {
        QString why;
        const x_probe::XWindow secret = game.startFromTheKeyboard(board, &why);
        const QPoint secretCentred = centredOnScreen(playerOn, SecretClient);
        const QPoint secretAt = secret ? placeOnceSettled(secret, secretCentred) : QPoint();
        if (!secret)
            start.failure = why;
        else if (secretAt != secretCentred)
            start.failure = QStringLiteral("secret row at (%1,%2), not centred at (%3,%4)")
                                    .arg(secretAt.x())
                                    .arg(secretAt.y())
                                    .arg(secretCentred.x())
                                    .arg(secretCentred.y());
    }
    start.seenElsewhere = account.seenElsewhere;
    start.maybeSeenElsewhere = account.maybeSeenElsewhere;
    return start;
}

} // namespace

void TestWaylandKWin::opensCentredOnTheOutputOfKWinsPointer()
{
    QFETCH(int, output);
    QList<QScreen *> screens = QGuiApplication::screens();
    std::sort(screens.begin(), screens.end(), [](const QScreen *a, const QScreen *b) {
        return a->geometry().x() < b->geometry().x();
    });
    const QRect playerOn = screens[output]->geometry();
    QVERIFY(putKWinPointerAt(playerOn.center()));

    // A test slowed down enough to read a window's opacity only after its frame has moved
    // cannot tell what the frame showed: it starts the game again, a few times at most.
    Start start;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        start = startOnce(playerOn);
        if (!start.failure.isEmpty() || !start.seenElsewhere.isEmpty()
                || start.maybeSeenElsewhere.isEmpty())
            break;
        qWarning("could not tell the opacity at %s: started again",
                qPrintable(start.maybeSeenElsewhere.join(' ')));
    }
    QVERIFY2(start.failure.isEmpty(), qPrintable(start.failure));
    QVERIFY2(start.seenElsewhere.isEmpty(),
            qPrintable("seen outside the player's output at " + start.seenElsewhere.join(' ')));
    QVERIFY2(start.maybeSeenElsewhere.isEmpty(),
            qPrintable(
                    "could not tell whether it was seen at " + start.maybeSeenElsewhere.join(' ')));
}

QTEST_MAIN(TestWaylandKWin)
#include "test_wayland_kwin.moc"
