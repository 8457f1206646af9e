// The scramble as a game starts, and the secret-row window it runs in, from its first show to
// its close.
#include "flow_helpers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTest>

#include <functional>

using namespace form_driver;
using namespace game_flow;

namespace {

const std::vector<int> Secret = { Orange, Yellow, Red,
    Blue }; // orange: the scramble never shows it

// A point on the secret-row window's own surface, clear of its four balls.
const QPoint Background(4, 4);

QPoint screenCentre()
{
    return QGuiApplication::primaryScreen()->geometry().center();
}

bool isCentred(const QWidget *window)
{
    const QPoint offset = window->geometry().center() - screenCentre();
    return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
}

// Calls back at every show of a secret-row window, as it is shown.
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(std::function<void()> onShow) : onShow(std::move(onShow))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && dynamic_cast<frmHjälp *>(watched))
            onShow();
        return false;
    }

private:
    std::function<void()> onShow;
};

} // namespace

class TestScramble : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        form_driver::quietOffscreenRaise();
        // The tests close main windows of their own; that must not end the application.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // The scramble is the show before each game: twenty ticks, each in view, then the secret
    // out of sight and the timer off.
    void scrambleRunsTwentyTicksInViewThenHidesTheSecret();
    // A hidden colour drawn from the wrong range (or only from colours on) shows balls the
    // scramble must never show.
    void scrambleDrawsOnlyRedToGreenWhateverIsOn_data();
    void scrambleDrawsOnlyRedToGreenWhateverIsOn();
    // Ticks must not use the picked colour as scratch: the player may pick and place while
    // the scramble runs, and a tick must neither pick for them nor drop their pick.
    void ticksLeaveThePickedColourAlone_data();
    void ticksLeaveThePickedColourAlone();
    // The server puts up a window as it holds as it is mapped: a tick that showed the window
    // before its draws would flash the last tick's balls, or the last game's secret.
    void eachShowAtATickComesWithThatTicksBalls();
    // A new game while the last scramble runs must scramble afresh for the full twenty ticks.
    void startDuringTheScrambleRestartsItsCount();
    // The window must open as laid out, with grey balls, in the middle of the screen.
    void secretRowWindowOpensAsLaidOut();
    // Only the window's own surface hides it; a press on a ball must not.
    void pressHidesTheWindowOnlyOnItsBackground_data();
    void pressHidesTheWindowOnlyOnItsBackground();
    // Hiding must keep the window as it was; closing must discard it, and the next show
    // must build a new one rather than use a deleted one.
    void hidingKeepsTheWindowClosingDiscardsIt();
    void closedWindowIsRebuiltAndTheScrambleGoesOn();
    // The window hides once it loses the activation, as a tool window should.
    void losingActivationHidesTheWindow();
    // No tick may run into a main window that has closed.
    void closingTheMainWindowStopsTheScramble();
    void realTimerStopsWithTheMainWindow();
    // Left alone, the real timer must run the scramble to its end and stop.
    void realTimerRunsTheScrambleToItsEnd();
    // The scramble is a one-second show of twenty ticks on one schedule; a slower or faster
    // timer makes the player wait, or flashes it past.
    void realTimerTicksEveryFiftyMilliseconds();
    // Tick n falls n x 50 ms after "Start": a late tick, or one held for its window, moves
    // none of the ticks after it.
    void keepsTheScheduleFromStart_data();
    void keepsTheScheduleFromStart();
    // The first tick brings the window; a tick before the window manager has put it on the
    // screen is one the player never sees, and a show that comes late loses the first ones.
    void ticksWaitForTheWindowOnTheScreen();
    // A window that never comes must not stop the game: the scramble waits for it a while,
    // then goes on; once over, nothing starts it again.
    void aHeldScrambleGoesOnWithoutTheWindow();
};

void TestScramble::scrambleRunsTwentyTicksInViewThenHidesTheSecret()
{
    Board board;
    frmKlurva *form = board.form.get();
    board.scriptSecret(Secret);
    board.start();
    QCOMPARE(board.drawsTaken, 4);
    QVERIFY(!form->secretRowWindow()); // the first tick brings it
    for (int t = 1; t <= 20; ++t) {
        QVERIFY(board.tick());
        QCOMPARE(int(board.state().scrambleTicks), t);
        QCOMPARE(board.drawsTaken, 4 + 4 * t);
        QCOMPARE(secretRowWindowShown(form), t < 20);
        QCOMPARE(form->Timer1.isEnabled(), t < 20);
        if (t == 5) {
            // The player hides it; the next tick brings it back.
            board.clickAt(form->secretRowWindow(), Background);
            QVERIFY(!secretRowWindowShown(form));
        }
    }
    QVERIFY(hiddenBallsShow(form, Secret));
    QVERIFY(!board.tick());
    QCOMPARE(board.drawsTaken, 84);
    QCOMPARE(int(board.state().scrambleTicks), 20);
    QCOMPARE(board.state().playing, True);
}

void TestScramble::eachShowAtATickComesWithThatTicksBalls()
{
    Board board;
    frmKlurva *form = board.form.get();
    const std::vector<int> firstTick = { Blue, Yellow, Green, Red };
    const std::vector<int> afterTheHide = { Green, Blue, Red, Yellow };
    const std::vector<int> *drawn = &firstTick;
    int shows = 0, showsWithTheirBalls = 0;
    ShowWatcher watcher([&] {
        ++shows;
        showsWithTheirBalls += hiddenBallsShow(form, *drawn);
    });
    board.scriptSecret(Secret);
    board.start();
    const auto scriptTick = [&board](const std::vector<int> &colours) {
        for (int c : colours)
            board.script.push_back(fractionFor(c, 4));
    };
    scriptTick(firstTick); // a new window
    QVERIFY(board.tick());
    QVERIFY(board.tick()); // already shown: no show
    board.clickAt(form->secretRowWindow(), Background);
    QVERIFY(!secretRowWindowShown(form));
    drawn = &afterTheHide;
    scriptTick(afterTheHide);
    QVERIFY(board.tick()); // the player hid it
    QCOMPARE(shows, 2);
    QCOMPARE(showsWithTheirBalls, 2);
}

void TestScramble::scrambleDrawsOnlyRedToGreenWhateverIsOn_data()
{
    QTest::addColumn<QList<double>>("fractions");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("lower edges") << QList<double>{ 0.0, 0.25, 0.5, 0.75 }
                                 << QList<int>{ 1, 2, 3, 4 };
    QTest::newRow("upper edges") << QList<double>{ 0.2499, 0.4999, 0.7499, 0.99999 }
                                 << QList<int>{ 1, 2, 3, 4 };
    QTest::newRow("orange's fifth of five")
            << QList<double>{ 0.8, 0.85, 0.9, 0.95 } << QList<int>{ 4, 4, 4, 4 };
    QTest::newRow("green, which is off")
            << QList<double>{ 0.76, 0.1, 0.8, 0.3 } << QList<int>{ 4, 1, 4, 2 };
}

void TestScramble::scrambleDrawsOnlyRedToGreenWhateverIsOn()
{
    QFETCH(QList<double>, fractions);
    QFETCH(QList<int>, shown);
    Board board;
    frmKlurva *form = board.form.get();
    board.pick(Green); // off for the game, not for the scramble
    QCOMPARE(board.state().colourOn[Green], False);
    board.scriptSecret(Secret);
    board.start();
    board.tick(); // red balls: the script is empty
    QVERIFY(hiddenBallsShow(form, { Red, Red, Red, Red }));
    board.script.assign(fractions.begin(), fractions.end());
    board.tick();
    QVERIFY(hiddenBallsShow(form, { shown.begin(), shown.end() }));
}

void TestScramble::ticksLeaveThePickedColourAlone_data()
{
    QTest::addColumn<int>("pickAfter"); // ticks run before the pick; -1 nothing picked
    QTest::addColumn<int>("pressAfter"); // ticks run before the press on hole 1
    QTest::newRow("nothing picked, press mid-scramble") << -1 << 5;
    QTest::newRow("nothing picked, press after the last tick") << -1 << 20;
    QTest::newRow("picked before the first tick") << 0 << 10;
    QTest::newRow("picked mid-scramble, press after the next tick") << 7 << 8;
    QTest::newRow("picked before the last tick") << 19 << 20;
}

void TestScramble::ticksLeaveThePickedColourAlone()
{
    QFETCH(int, pickAfter);
    QFETCH(int, pressAfter);
    Board board;
    frmKlurva *form = board.form.get();
    board.scriptSecret(Secret);
    board.start();
    // Every scramble ball green: a tick that stored its draw in the pick would leave green.
    board.script.assign(80, fractionFor(Green, 4));
    const QImage bluePointer = QCursor(form->imgFärg[Blue]->picture(), 15, 15).pixmap().toImage();
    for (int t = 0; t <= 20; ++t) {
        if (t == pickAfter)
            board.pick(Blue);
        if (t == pressAfter) {
            board.click(board.hole(1));
            const bool placed = pickAfter >= 0 && pickAfter <= t;
            QVERIFY(rowHolesShow(form, 1, { placed ? Blue : 0, 0, 0, 0 }));
            QCOMPARE(int(board.state().guess[1]), placed ? int(Blue) : 0);
            QCOMPARE(int(board.state().pegsPlaced), placed ? 1 : 0);
        }
        const bool picked = pickAfter >= 0 && pickAfter <= t;
        QCOMPARE(int(board.state().pickedColour), picked ? int(Blue) : 0);
        QCOMPARE(pointerImage(form), picked ? bluePointer : QImage());
        if (t < 20)
            QVERIFY(board.tick());
    }
    QVERIFY(!form->Timer1.isEnabled());
}

void TestScramble::startDuringTheScrambleRestartsItsCount()
{
    Board board;
    frmKlurva *form = board.form.get();
    board.scriptSecret(Secret);
    board.start();
    for (int t = 0; t < 7; ++t)
        board.tick();
    board.click(form->Label4); // ends the game and frees "Start" while the scramble runs
    const std::vector<int> second = { Green, Green, Orange, Blue };
    board.scriptSecret(second);
    board.start();
    QCOMPARE(int(board.state().scrambleTicks), 0);
    QVERIFY(form->Timer1.isEnabled());
    QCOMPARE(runScramble(board), 20);
    QVERIFY(!secretRowWindowShown(form));
    QVERIFY(hiddenBallsShow(form, second));
    QCOMPARE(board.state().playing, True);
}

void TestScramble::secretRowWindowOpensAsLaidOut()
{
    Board board;
    frmKlurva *form = board.form.get();
    QVERIFY(!form->secretRowWindow());
    board.click(form->Label4);
    const frmHjälp *window = form->secretRowWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Den hemliga raden"));
    QCOMPARE(window->size(), QSize(203, 64));
    QCOMPARE(window->minimumSize(), QSize(203, 64));
    QCOMPARE(window->maximumSize(), QSize(203, 64));
    QCOMPARE(window->windowType(), Qt::Tool);
    QCOMPARE(window->parentWidget(), form);
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(window->imgHidden[i]->parentWidget(), window);
        QCOMPARE(window->imgHidden[i]->geometry(), QRect(24 + 40 * (i - 1), 15, 32, 32));
        QVERIFY(window->imgHidden[i]->isVisible());
    }
    QVERIFY(hiddenBallsShow(form, { 0, 0, 0, 0 }));
    QVERIFY(isCentred(window));
}

void TestScramble::pressHidesTheWindowOnlyOnItsBackground_data()
{
    QTest::addColumn<int>("ball"); // 0 the background
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("hides");
    QTest::newRow("background, left") << 0 << Qt::LeftButton << true;
    QTest::newRow("background, right") << 0 << Qt::RightButton << true;
    QTest::newRow("background, middle") << 0 << Qt::MiddleButton << true;
    QTest::newRow("ball 1, left") << 1 << Qt::LeftButton << false;
    QTest::newRow("ball 3, right") << 3 << Qt::RightButton << false;
    QTest::newRow("ball 4, middle") << 4 << Qt::MiddleButton << false;
}

void TestScramble::pressHidesTheWindowOnlyOnItsBackground()
{
    QFETCH(int, ball);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, hides);
    Board board;
    frmKlurva *form = board.form.get();
    board.scriptSecret(Secret);
    board.start();
    board.tick();
    frmHjälp *window = form->secretRowWindow();
    QVERIFY(window && window->isVisible());
    if (ball == 0)
        board.clickAt(window, Background, button);
    else
        board.click(window->imgHidden[ball], button);
    QCOMPARE(window->isVisible(), !hides);
    QCOMPARE(form->secretRowWindow(), window); // hidden, never discarded
    QCOMPARE(int(board.state().scrambleTicks), 1);
    QCOMPARE(board.state().playing, True);
}

void TestScramble::hidingKeepsTheWindowClosingDiscardsIt()
{
    Board board;
    frmKlurva *form = board.form.get();
    startWithSecret(board, Secret);
    QPointer<frmHjälp> window = form->secretRowWindow();
    QVERIFY(window && !window->isVisible());
    // The player moves the window and hides it: the reveal brings back the same window,
    // where it was, with the secret.
    board.click(form->Label4);
    QVERIFY(window->isVisible());
    const QPoint moved = window->pos() + QPoint(-37, 23);
    window->move(moved);
    board.clickAt(window, Background);
    QVERIFY(!window->isVisible());
    board.scriptSecret(Secret);
    board.start();
    runScramble(board);
    board.click(form->Label4);
    QCOMPARE(form->secretRowWindow(), window.data());
    QVERIFY(window->isVisible());
    QCOMPARE(window->pos(), moved);
    QVERIFY(hiddenBallsShow(form, Secret));

    // Its close box discards it; the next show builds it anew, grey and centred.
    window->close();
    runDeferredDeletes();
    QVERIFY(!window);
    QVERIFY(!form->secretRowWindow());
    QVERIFY(!secretRowWindowShown(form));
    board.click(form->Label4);
    QVERIFY(secretRowWindowShown(form));
    QVERIFY(hiddenBallsShow(form, { 0, 0, 0, 0 }));
    QVERIFY(isCentred(form->secretRowWindow()));
}

void TestScramble::closedWindowIsRebuiltAndTheScrambleGoesOn()
{
    Board board;
    frmKlurva *form = board.form.get();
    board.scriptSecret(Secret);
    board.start();
    for (int t = 0; t < 3; ++t)
        board.tick();
    QPointer<frmHjälp> first = form->secretRowWindow();
    first->move(first->pos() + QPoint(50, 50));
    first->close();
    runDeferredDeletes();
    QVERIFY(!first);
    QVERIFY(!form->secretRowWindow());
    QVERIFY(form->Timer1.isEnabled()); // closing the window does not end the scramble

    QVERIFY(board.tick());
    QPointer<frmHjälp> second = form->secretRowWindow();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QVERIFY(isCentred(second));
    QCOMPARE(int(board.state().scrambleTicks), 4);
    QVERIFY(hiddenBallsShow(form, { Red, Red, Red, Red })); // drawn into the new window
    QCOMPARE(runScramble(board), 16);
    QCOMPARE(form->secretRowWindow(), second.data());
    QVERIFY(!second->isVisible());
    QVERIFY(hiddenBallsShow(form, Secret));
}

void TestScramble::losingActivationHidesTheWindow()
{
    Board board;
    frmKlurva *form = board.form.get();
    board.click(form->Label4);
    frmHjälp *window = form->secretRowWindow();
    QVERIFY(window);
    if (!QTest::qWaitForWindowActive(window))
        QSKIP("this platform does not activate the secret-row window");
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form))
        QSKIP("this platform does not hand the activation back to the main window");
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(form->secretRowWindow(), window); // hidden, not discarded
}

void TestScramble::closingTheMainWindowStopsTheScramble()
{
    Board board;
    frmKlurva *form = board.form.get();
    board.scriptSecret(Secret);
    board.start();
    for (int t = 0; t < 3; ++t)
        board.tick();
    QPointer<frmHjälp> window = form->secretRowWindow();
    QVERIFY(window);
    QVERIFY(form->close());
    QVERIFY(!window); // gone at once, not at some later event
    QVERIFY(!form->secretRowWindow());
    QVERIFY(!form->Timer1.isEnabled());
    QVERIFY(!board.tick());
    QCOMPARE(board.drawsTaken, 4 + 12);
}

void TestScramble::realTimerStopsWithTheMainWindow()
{
    frmKlurva form;
    int draws = 0;
    form.drawFraction = [&draws] {
        ++draws;
        return 0.0;
    };
    form.beep = [] {};
    form.showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.comStart->click();
    QTRY_VERIFY_WITH_TIMEOUT(form.secretRowWindow(), 1000);
    QVERIFY(form.close());
    QVERIFY(!form.secretRowWindow());
    const int drawsAtClose = draws;
    QVERIFY(drawsAtClose < 84);
    QTest::qWait(4 * ScrambleTimer::IntervalMs);
    QCOMPARE(draws, drawsAtClose);
    QVERIFY(!form.secretRowWindow());
}

void TestScramble::realTimerRunsTheScrambleToItsEnd()
{
    frmKlurva form;
    int draws = 0;
    form.drawFraction = [&draws] {
        ++draws;
        return fractionFor(Blue);
    };
    form.beep = [] {};
    form.showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.comStart->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.Timer1.isEnabled(), 3000);
    QCOMPARE(draws, 84);
    QCOMPARE(int(form.state().scrambleTicks), 20);
    QVERIFY(form.secretRowWindow() && !form.secretRowWindow()->isVisible());
    QTest::qWait(3 * ScrambleTimer::IntervalMs);
    QCOMPARE(draws, 84);
    QVERIFY(!form.secretRowWindow()->isVisible());
}

void TestScramble::realTimerTicksEveryFiftyMilliseconds()
{
    frmKlurva form;
    const QTimer &clock = form.Timer1.clock();
    QList<qint64> dues; // the next tick's place on the schedule, as each draw finds it
    form.drawFraction = [&] {
        if (clock.isSingleShot() && clock.timerType() == Qt::PreciseTimer)
            dues.append(form.Timer1.nextDue());
        return fractionFor(Green);
    };
    form.beep = [] {};
    form.showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.comStart->click();
    const qint64 first = form.Timer1.nextDue();
    QVERIFY(clock.isActive());
    QCOMPARE(clock.timerType(), Qt::PreciseTimer); // a coarse one may fire 5 % late
    QVERIFY(clock.interval() <= ScrambleTimer::IntervalMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form.Timer1.isEnabled(), 5000);
    QVERIFY(!clock.isActive());
    // The secret's four draws, then four a tick; tick n's draws already know tick n + 1's
    // place, 50 ms on from the last on the one schedule, however late the window came.
    QCOMPARE(dues.size(), 84);
    for (int draw = 4; draw < dues.size(); ++draw)
        QCOMPARE(dues[draw], first + (draw / 4) * ScrambleTimer::IntervalMs);
}

void TestScramble::keepsTheScheduleFromStart_data()
{
    // Steps: "at<ms>" moves the clock on to that time after "Start", "tick", "hold" or
    // "release"; waits: what the clock is set to after "Start" and after each other step,
    // -1 for a clock that does not run.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("waits");
    QTest::newRow("on time") << QStringList{ "at50", "tick", "at100", "tick" }
                             << QList<int>{ 50, 50, 50 };
    QTest::newRow("a late tick moves no other")
            << QStringList{ "at57", "tick", "at100", "tick" } << QList<int>{ 50, 43, 50 };
    QTest::newRow("held past its place: at once, then on the schedule") << QStringList{ "at50",
        "tick", "hold", "at130", "release", "tick" } << QList<int>{ 50, 50, -1, 0, 20 };
    QTest::newRow("held within its place: the place kept") << QStringList{ "at50", "tick", "hold",
        "at70", "release" } << QList<int>{ 50, 50, -1, 30 };
    QTest::newRow("held past two places: both come at once") << QStringList{ "at50", "tick", "hold",
        "at180", "release", "tick", "tick" } << QList<int>{ 50, 50, -1, 0, 0, 20 };
}

void TestScramble::keepsTheScheduleFromStart()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, waits);
    const qint64 start = 1000; // the schedule starts wherever the clock stands
    qint64 clockAt = start;
    ScrambleTimer timer([] {});
    timer.now = [&] { return clockAt; };
    timer.setEnabled(true);
    auto wait = [&] { return timer.clock().isActive() ? timer.clock().interval() : -1; };
    QList<int> seen{ wait() };
    for (const QString &step : steps) {
        if (step.startsWith("at")) {
            clockAt = start + step.mid(2).toInt();
            continue;
        }
        if (step == "tick")
            timer.tickDue();
        else if (step == "hold")
            timer.hold();
        else if (step == "release")
            timer.release();
        else
            QFAIL(qPrintable("no such step " + step));
        seen.append(wait());
    }
    QCOMPARE(seen, waits);
}

void TestScramble::ticksWaitForTheWindowOnTheScreen()
{
    frmKlurva form;
    int draws = 0;
    QList<int> unseenTicks; // ticks after the first that came before the window was drawn
    form.drawFraction = [&] {
        const int tick = draws++ / 4; // 0: the secret's draws
        const frmHjälp *window = form.secretRowWindow();
        if (tick >= 2 && draws % 4 == 1
                && !(window && window->isVisible() && window->windowHandle()->isExposed()))
            unseenTicks.append(tick);
        return fractionFor(Blue);
    };
    form.beep = [] {};
    form.showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.comStart->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.Timer1.isEnabled(), 5000);
    QCOMPARE(draws, 84);
    QCOMPARE(unseenTicks, QList<int>());
}

void TestScramble::aHeldScrambleGoesOnWithoutTheWindow()
{
    ScrambleTimer timer([] {});
    timer.setEnabled(true);
    timer.hold();
    QVERIFY(!timer.clock().isActive());
    QVERIFY(timer.isEnabled());
    // The wait is no bound: the hold ends by itself or never.
    QTRY_VERIFY_WITH_TIMEOUT(timer.clock().isActive(), 10 * ScrambleTimer::HoldLimitMs);
    timer.hold();
    timer.setEnabled(false);
    timer.release();
    QVERIFY(!timer.clock().isActive());
    QTest::qWait(ScrambleTimer::HoldLimitMs + 100);
    QVERIFY(!timer.clock().isActive());
}

QTEST_MAIN(TestScramble)
#include "test_scramble.moc"
