// Closing the main window in every phase of the game: the program must end at once, with
// status 0, leaving no window and running no tick after the close.
#include "x_tools.h"

#include "main_window/frmKlurva.h"

#include <QApplication>
#include <QTest>

using namespace x_tools;

namespace {

const QString MainTitle = "Klurva av Snurrebo";
const QString SecretTitle = "Den hemliga raden";

// The game, run as a player runs it: its own process in the X session.
struct Game
{
    QProcess process;

    bool start()
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(KLURVA_BINARY, {});
        // Time enough for a machine busy with other builds; the waits are no bounds.
        return process.waitForStarted(30000)
                && waitUntil([] { return !visibleWindows(MainTitle).isEmpty(); }, 30000);
    }
    void click(QPoint inClient) { clickAt(mainClientOrigin() + inClient); }
    ~Game()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

enum class Phase {
    BeforeAnyGame,
    SecretShown,
    SecretHiddenWithSecret,
    SecretDiscarded,
    MidScramble
};

} // namespace

class TestShutdown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // A game that lingers after its window closed, or dies by a signal, is a broken program.
    void closingEndsTheProgramInEveryPhase_data();
    void closingEndsTheProgramInEveryPhase();
    // A game that opens behind other windows, or without the keyboard, is not yet open.
    void theGameOpensAsTheActiveWindow();
    // A tick after the close would run into a window being taken down.
    void noTickAfterTheCloseDuringTheScramble();
};

void TestShutdown::initTestCase()
{
    QVERIFY2(!run("which", { "wmctrl" }).isEmpty(),
            "wmctrl is needed to close windows as a user does");
}

void TestShutdown::closingEndsTheProgramInEveryPhase_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::newRow("before any game") << Phase::BeforeAnyGame;
    QTest::newRow("secret-row window shown") << Phase::SecretShown;
    QTest::newRow("secret-row window hidden holding the secret") << Phase::SecretHiddenWithSecret;
    QTest::newRow("secret-row window discarded by its close box") << Phase::SecretDiscarded;
    QTest::newRow("in the middle of the scramble") << Phase::MidScramble;
}

void TestShutdown::closingEndsTheProgramInEveryPhase()
{
    QFETCH(Phase, phase);
    Game game;
    QVERIFY(game.start());
    auto secretShown = [] { return !visibleWindows(SecretTitle).isEmpty(); };

    if (phase != Phase::BeforeAnyGame) {
        game.click(StartButton);
        QVERIFY(waitUntil(secretShown, 2000)); // the scramble has begun
    }
    if (phase == Phase::SecretShown || phase == Phase::SecretHiddenWithSecret
            || phase == Phase::SecretDiscarded)
        QVERIFY(waitUntil([&] { return !secretShown(); }, 3000)); // the scramble is over
    if (phase == Phase::SecretShown || phase == Phase::SecretDiscarded) {
        game.click(RevealLabel);
        QVERIFY(waitUntil(secretShown, 2000));
    }
    if (phase == Phase::SecretDiscarded) {
        closeWindow(SecretTitle);
        QVERIFY(waitUntil([&] { return !secretShown(); }, 2000));
        QVERIFY(game.process.state() == QProcess::Running); // that close ends nothing
    }

    closeWindow(MainTitle);
    // The wait is no bound on the time the program takes; only a program that never ends
    // outlasts it.
    QVERIFY2(game.process.waitForFinished(30000), "the program did not end with its window");
    QCOMPARE(game.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process.exitCode(), 0);
    QVERIFY(visibleWindows(MainTitle).isEmpty());
    QVERIFY(visibleWindows(SecretTitle).isEmpty());
    QVERIFY(run("xdotool", { "search", "--name", SecretTitle }).isEmpty());
}

void TestShutdown::theGameOpensAsTheActiveWindow()
{
    Game game;
    QVERIFY(game.start());
    const QStringList windows = visibleWindows(MainTitle);
    QCOMPARE(windows.size(), 1);
    QVERIFY(waitUntil(
            [&] { return run("xdotool", { "getactivewindow" }) == windows.front(); }, 2000));
}

void TestShutdown::noTickAfterTheCloseDuringTheScramble()
{
    QApplication::setQuitOnLastWindowClosed(false);
    frmKlurva form;
    form.showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(waitUntil([] { return !visibleWindows(MainTitle).isEmpty(); }, 3000));
    clickAt(mainClientOrigin() + StartButton);
    QVERIFY(waitUntil([&] { return form.state().scrambleTicks >= 3; }, 2000));
    QVERIFY(form.state().scrambleTicks < 20);

    closeWindow(MainTitle);
    QVERIFY(waitUntil([&] { return !form.isVisible(); }, 2000));
    const int ticksAtClose = form.state().scrambleTicks;
    QVERIFY(!form.Timer1.isEnabled());
    QVERIFY(!form.secretRowWindow());
    QTest::qWait(300); // six ticks' worth
    QCOMPARE(int(form.state().scrambleTicks), ticksAtClose);
    QVERIFY(!form.secretRowWindow());
    QVERIFY(visibleWindows(SecretTitle).isEmpty());
}

QTEST_MAIN(TestShutdown)
#include "test_x_shutdown.moc"
