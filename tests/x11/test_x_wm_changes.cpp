// The window manager goes away in the middle of a game, and another one may come: the game
// must leave nothing behind that a new window manager would put on the screen, keep the
// secret, and keep its keys and presses working with no window manager at all. Each test
// function is run in a session of its own (see CMakeLists.txt): it ends the session's
// window manager.
#include "x11/live_form.h"

#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using namespace live_form;
using namespace x_probe;

namespace {

constexpr int PatienceMs = 10000;

// Every warning Qt's own X11 code prints: a window Qt believes hidden that the server has
// mapped, among others.
QStringList qtWarnings;
QtMessageHandler previousHandler = nullptr;

void collectQtWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && context.category && QByteArray(context.category).startsWith("qt."))
        qtWarnings << text;
    else if (type == QtWarningMsg && text.contains("Unmapped"))
        qtWarnings << text;
    previousHandler(type, context, text);
}

QString functionKey(int colour)
{
    return QStringLiteral("F%1").arg(colour);
}

} // namespace

class TestXWmChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // A row hidden with no window manager kept the state "normal", and the next window
    // manager mapped it: a window that never painted and took no press, over the board,
    // while the game believed it hidden; its close box threw the secret away.
    void aWindowManagerKilledDuringTheScrambleLeavesNoPhantom();
    // With none left, the keys went to the hidden row once it had shown, and a press into
    // the board no longer put a shown row away.
    void keysAndPressesWorkWithNoWindowManagerLeft();
    // With no window manager the server sends the keys of a window that goes away to the
    // window under the pointer: the board got them back only while the pointer was over it.
    void keysComeBackWithThePointerOffTheBoard();

private:
    void endTheWindowManager();
    // Picks each colour with its key, as the board must hear them.
    void pickEachColourByKey();
    bool startMutter();
    bool scrambleToItsEnd();
    frmHjälp *secretWindow() const { return form->secretRowWindow(); }

    std::unique_ptr<frmKlurva> form;
    QProcess newWindowManager;
};

void TestXWmChanges::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("KLURVA_WM_PID"),
            "not in a session of tests/x11/x-session: no window manager to end");
    previousHandler = qInstallMessageHandler(collectQtWarnings);
    form = shownForm();
    form->beep = [] {};
    QVERIFY(isOnScreen(form.get()));
    waitAsAHandWould();
}

void TestXWmChanges::cleanupTestCase()
{
    form.reset();
    QCoreApplication::processEvents();
    qInstallMessageHandler(previousHandler);
    if (newWindowManager.state() != QProcess::NotRunning) {
        // The window manager, its bus and the program that started both, all at once.
        ::kill(-pid_t(newWindowManager.processId()), SIGTERM);
        newWindowManager.waitForFinished(5000);
    }
    QVERIFY2(qtWarnings.isEmpty(), qPrintable(qtWarnings.join("\n")));
}

void TestXWmChanges::endTheWindowManager()
{
    // Killed, not asked to leave: it neither withdraws nor hands back a single window.
    const pid_t pid = pid_t(qEnvironmentVariableIntValue("KLURVA_WM_PID"));
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid, SIGKILL), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(windowManagerName().isEmpty(),
            "the window manager's own window never went away", PatienceMs);
}

bool TestXWmChanges::startMutter()
{
    // In a process group of its own, to be ended as one; its output, were it left to share
    // the test's, would keep ctest waiting for any part of it that outlives the test.
    newWindowManager.setChildProcessModifier([] { ::setsid(); });
    newWindowManager.setStandardOutputFile(QProcess::nullDevice());
    newWindowManager.setStandardErrorFile(QProcess::nullDevice());
    newWindowManager.start(
            "dbus-run-session", { "--", "mutter", "--x11", "--replace", "--sm-disable" });
    return newWindowManager.waitForStarted(5000);
}

bool TestXWmChanges::scrambleToItsEnd()
{
    return QTest::qWaitFor(
            [this] {
                return !form->Timer1.isEnabled() && secretWindow() && !isOnScreen(secretWindow());
            },
            PatienceMs);
}

void TestXWmChanges::aWindowManagerKilledDuringTheScrambleLeavesNoPhantom()
{
    QVERIFY(clickOn(form->comStart));
    QTRY_VERIFY2_WITH_TIMEOUT(secretWindow() && isOnScreen(secretWindow()),
            "the scramble never showed the row", PatienceMs);
    endTheWindowManager();
    QVERIFY2(scrambleToItsEnd(), "the scramble never ended with the row hidden");

    // The dead window manager's list of its windows stays on the root window; the list
    // looked at from here on must be mutter's.
    QVERIFY(QProcess::execute("xprop", { "-root", "-remove", "_NET_CLIENT_LIST" }) == 0);
    QVERIFY(managedWindows().isEmpty());
    QVERIFY(startMutter());
    // Mutter takes every window it finds on the screen in one pass as it starts.
    QTRY_VERIFY2_WITH_TIMEOUT(managedWindows().contains(xWindowOf(form.get())),
            "mutter never took the board", PatienceMs);
    QVERIFY2(!managedWindows().contains(xWindowOf(secretWindow())),
            "mutter took the hidden row for a window of its own");
    QVERIFY2(!isOnScreen(secretWindow()), "the hidden row is on the screen");
    QVERIFY(!secretWindow()->isVisible());

    // The secret is still there, and it shows.
    const Colours secret = form->state().secret;
    waitAsAHandWould();
    QVERIFY(clickOn(form->Label4));
    QTRY_VERIFY2_WITH_TIMEOUT(secretWindow() && isOnScreen(secretWindow()),
            "Visa mej raden showed nothing", PatienceMs);
    for (int i = 1; i <= 4; ++i) {
        QString why;
        QVERIFY2(samePixels(secretWindow()->imgHidden[i]->picture().toImage(),
                         colourBall(secret[i]), &why),
                qPrintable(QString("imgHidden(%1): %2").arg(i).arg(why)));
    }
    QTRY_VERIFY2_WITH_TIMEOUT(managedWindows().contains(xWindowOf(secretWindow())),
            "mutter never took the shown row", PatienceMs);
}

void TestXWmChanges::keysAndPressesWorkWithNoWindowManagerLeft()
{
    endTheWindowManager();
    // A scramble by keyboard: Return is "Start" while no button has the focus.
    QVERIFY(pressKeys({ "Return" }));
    QTRY_VERIFY2_WITH_TIMEOUT(secretWindow() && isOnScreen(secretWindow()),
            "Return never started the scramble", PatienceMs);
    QVERIFY2(scrambleToItsEnd(), "the scramble never ended with the row hidden");
    pickEachColourByKey();
    if (QTest::currentTestFailed())
        return;
    // The row shown again, then a click into the board.
    QVERIFY(pressKeys({ "v" }));
    QTRY_VERIFY2_WITH_TIMEOUT(isOnScreen(secretWindow()), "V showed nothing", PatienceMs);
    waitAsAHandWould();
    QVERIFY(clickOn(form.get(), QPoint(5, 372)));
    QTRY_VERIFY2_WITH_TIMEOUT(!isOnScreen(secretWindow()), "the row stayed up", PatienceMs);
    QVERIFY(!secretWindow()->isVisible());
    // And the keys still reach the board: between games, Alt+2 switches blue off or on.
    const Flag blueWasOn = form->state().colourOn[2];
    QVERIFY(pressKeys({ "alt+2" }));
    QVERIFY2(QTest::qWaitFor([this, blueWasOn] { return form->state().colourOn[2] != blueWasOn; },
                     PatienceMs),
            "Alt+2 did nothing once the row had gone");
}

void TestXWmChanges::pickEachColourByKey()
{
    for (int colour = 1; colour <= 5; ++colour) {
        QVERIFY(pressKeys({ functionKey(colour) }));
        QVERIFY2(QTest::qWaitFor([this, colour] { return form->state().pickedColour == colour; },
                         PatienceMs),
                qPrintable(functionKey(colour) + " picked nothing"));
    }
}

void TestXWmChanges::keysComeBackWithThePointerOffTheBoard()
{
    endTheWindowManager();
    // The window manager gone, the keys go where the pointer is until a window is given
    // them: Return reaches the board under the pointer.
    QVERIFY(movePointer(onScreen(form.get(), QPoint(5, 372))));
    QVERIFY(pressKeys({ "Return" }));
    QTRY_VERIFY2_WITH_TIMEOUT(secretWindow() && isOnScreen(secretWindow()),
            "Return never started the scramble", PatienceMs);
    // To a corner of the screen that neither window covers, while the row is up; the
    // pointer stays there to the end.
    const QPoint offBoth(3, 3);
    QVERIFY(!clientRect(xWindowOf(form.get())).adjusted(-40, -40, 40, 40).contains(offBoth));
    QVERIFY(!clientRect(xWindowOf(secretWindow())).contains(offBoth));
    QVERIFY(movePointer(offBoth));
    QVERIFY2(form->Timer1.isEnabled(), "the scramble ended before the pointer left the board");
    QVERIFY2(scrambleToItsEnd(), "the scramble never ended with the row hidden");
    pickEachColourByKey();
    if (QTest::currentTestFailed())
        return;
    // Shown by its key and put away by Escape, the pointer never moving.
    QVERIFY(pressKeys({ "v" }));
    QTRY_VERIFY2_WITH_TIMEOUT(isOnScreen(secretWindow()), "V showed nothing", PatienceMs);
    QTRY_VERIFY2_WITH_TIMEOUT(inputFocus() == xWindowOf(secretWindow()),
            "the shown row never got the keys", PatienceMs);
    QVERIFY(pressKeys({ "Escape" }));
    QTRY_VERIFY2_WITH_TIMEOUT(!isOnScreen(secretWindow()), "Escape left the row up", PatienceMs);
    const Flag blueWasOn = form->state().colourOn[2];
    QVERIFY(pressKeys({ "alt+2" }));
    QVERIFY2(QTest::qWaitFor([this, blueWasOn] { return form->state().colourOn[2] != blueWasOn; },
                     PatienceMs),
            "Alt+2 did nothing once the row had gone");
}

QTEST_MAIN(TestXWmChanges)
#include "test_x_wm_changes.moc"
