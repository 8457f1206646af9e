// Two monitors on one wide screen: the game opens where the player is, and the secret-row
// window opens over the board, wherever the player has taken the board.
#include "x11/x_probe.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace x_probe;

namespace {

const QSize MainClient(653, 380);
const QSize SecretClient(203, 64);
const QString SecretTitle = QString(14, QChar(' ')) + "Den hemliga raden";

// Of unlike sizes, and neither centred on the screen, so that a window centred on the wrong
// one, or on the whole screen, stands elsewhere. The screen is 2304 x 1024.
const QRect Monitors[3] = { {}, { 0, 0, 1280, 1024 }, { 1280, 0, 1024, 768 } };

// Where the client area of that size stands centred on the monitor: halves rounded down
// each, as QStyle::alignedRect takes them.
QPoint centredOn(int monitor, QSize size)
{
    const QRect m = Monitors[monitor];
    return m.topLeft()
            + QPoint(m.width() / 2 - size.width() / 2, m.height() / 2 - size.height() / 2);
}

// The game in its own process, ended with the test row whatever its outcome.
struct Game
{
    QProcess process;
    Game()
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(KLURVA_BINARY, {});
    }
    ~Game() { endGame(process); }
};

bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(program, arguments);
    return tool.waitForFinished(5000) && tool.exitStatus() == QProcess::NormalExit
            && tool.exitCode() == 0;
}

// What xrandr --setmonitor takes: width/mm x height/mm + x + y, at 96 dots per inch.
QString monitorGeometry(const QRect &m)
{
    return QStringLiteral("%1/%2x%3/%4+%5+%6")
            .arg(m.width())
            .arg(qRound(m.width() * 25.4 / 96))
            .arg(m.height())
            .arg(qRound(m.height() * 25.4 / 96))
            .arg(m.x())
            .arg(m.y());
}

// The first viewable managed window of the process with that title, within the time.
XWindow waitForWindow(qint64 pid, const QString &wanted, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        for (XWindow w : managedWindowsOf(pid))
            if (isViewable(w) && title(w) == wanted)
                return w;
        QTest::qWait(10);
    }
    return 0;
}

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
    const XWindow board = waitForWindow(game.process.processId(), " Klurva av Snurrebo", 5000);
    QVERIFY(board);
    QCOMPARE(clientRect(board).topLeft(), centredOn(pointerOn, MainClient));

    int boardOn = pointerOn;
    if (boardTo) {
        const QPoint to = Monitors[boardTo].topLeft() + at;
        QVERIFY(moveFromOutside(board, to));
        QTRY_VERIFY_WITH_TIMEOUT(Monitors[boardTo].contains(clientRect(board).center()), 2000);
        boardOn = boardTo;
    }
    // "Start" from the keyboard, so that the pointer stays where it was: the secret-row
    // window must follow the board, not the pointer.
    QVERIFY(activate(board));
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), board, 2000);
    QVERIFY(pressKeys({ "space" }));
    const XWindow secret = waitForWindow(game.process.processId(), SecretTitle, 2000);
    QVERIFY2(secret, "no secret-row window after Start");
    QCOMPARE(clientRect(secret).topLeft(), centredOn(boardOn, SecretClient));
}

QTEST_MAIN(TestXMonitors)
#include "test_x_monitors.moc"
