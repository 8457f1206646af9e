// Two monitors on one wide screen: the game opens where the player is, and the secret-row
// window opens over the board, wherever the player has taken the board.
#include "x11/two_monitors.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace two_monitors;
using namespace x_probe;

namespace {

} // namespace

class TestXMonitors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // A game that opens on the other monitor is a game the player has to go looking for.
    // The secret-row window belongs over the board: on another monitor it is not seen.
    void windowsOpenOnThePlayersMonitor_data();
    void windowsOpenOnThePlayersMonitor();
};

void TestXMonitors::initTestCase()
{
    QVERIFY2(QFileInfo::exists(KLURVA_BINARY), KLURVA_BINARY);
    QCOMPARE(screenSize(), QSize(2304, 1024));
    QVERIFY(runTool("xrandr", { "--setmonitor", "left", monitorGeometry(Monitors[1]), "screen" }));
    QVERIFY(runTool("xrandr", { "--setmonitor", "right", monitorGeometry(Monitors[2]), "none" }));
}

void TestXMonitors::windowsOpenOnThePlayersMonitor_data()
{
    QTest::addColumn<int>("pointerOn"); // the monitor that holds the pointer at start
    QTest::addColumn<int>("boardTo"); // where the player then moves the board; 0: stays
    QTest::addColumn<QPoint>("at"); // the board's new corner, from that monitor's
    QTest::newRow("pointer right, board stays") << 2 << 0 << QPoint();
    QTest::newRow("pointer left, board moved right") << 1 << 2 << QPoint(40, 60);
    QTest::newRow("pointer right, board moved left") << 2 << 1 << QPoint(40, 60);
    // Its corner on the left monitor, its middle on the right one: the board is on the right.
    QTest::newRow("pointer left, board straddling, its middle right") << 1 << 2 << QPoint(-200, 60);
}

void TestXMonitors::windowsOpenOnThePlayersMonitor()
{
    QFETCH(int, pointerOn);
    QFETCH(int, boardTo);
    QFETCH(QPoint, at);
    QVERIFY(movePointer(Monitors[pointerOn].topLeft() + QPoint(100, 100)));
    Game game;
    const XWindow board = game.waitForBoard();
    QVERIFY(board);
    QCOMPARE(clientRect(board).topLeft(), centredOn(pointerOn, MainClient));

    int boardOn = pointerOn;
    if (boardTo) {
        const QPoint to = Monitors[boardTo].topLeft() + at;
        QVERIFY(moveFromOutside(board, to));
        QTRY_VERIFY_WITH_TIMEOUT(Monitors[boardTo].contains(clientRect(board).center()), 2000);
        boardOn = boardTo;
    }
    // The secret-row window must follow the board, not the pointer.
    QString why;
    const XWindow secret = game.startFromTheKeyboard(board, &why);
    QVERIFY2(secret, qPrintable(why));
    QCOMPARE(placeOnceSettled(secret, centredOn(boardOn, SecretClient)),
            centredOn(boardOn, SecretClient));
}

QTEST_MAIN(TestXMonitors)
#include "test_x_monitors.moc"
