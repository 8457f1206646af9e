// The secret-row window on the real clock and under real presses: when it comes, what kind of
// window the window manager sees, when it goes by itself, and which presses send it away.
#include "x11/live_form.h"

#include "desktop/desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <array>
#include <csignal>
#include <functional>

using namespace live_form;
using namespace x_probe;

namespace {

const QString SecretTitle = QStringLiteral("Den hemliga raden");
const QString MainTitle = QStringLiteral(" Klurva av Snurrebo");
const QSize SecretClient(203, 64);
constexpr QRgb Face = qRgb(239, 239, 239);
constexpr int BallLefts[4] = { 24, 64, 104, 144 };
constexpr int BallTop = 15;
// Scrambles watched in a row: a fault of one game in a few shows in one of them.
constexpr int ScramblesWatched = 3;

// The colour of every ball of a scramble's tick: red at the first only, so that a window
// first seen at a later tick shows another.
int tickColour(int tick)
{
    return tick == 1 ? 1 : 2 + tick % 3;
}

// A fraction the draws turn into that colour among n.
double fractionFor(int colour, int n)
{
    return (colour - 0.5) / n;
}

// How a window that is to stay shown fared in the server's events: whether it vanished once
// shown (by a map among the events, or from their start if shownAtFirst); if so, whether the
// input focus had come to the other window between that map and the unmap (a window
// manager's late answer to an earlier click, which the game must answer by hiding it).
struct Fate
{
    bool vanished = false;
    bool afterTheFocusMoved = false;
};
Fate fateOf(XWindow row, XWindow other, const QList<WindowEvent> &events, bool shownAtFirst)
{
    Fate fate;
    bool mapped = shownAtFirst, focusMoved = false;
    for (const WindowEvent &e : events) {
        if (e.window == row && e.kind == WindowEvent::Mapped) {
            mapped = true;
            focusMoved = false;
        } else if (e.window == other && e.kind == WindowEvent::FocusGained) {
            focusMoved = mapped;
        } else if (e.window == row && e.kind == WindowEvent::Unmapped && mapped) {
            fate.vanished = true;
            fate.afterTheFocusMoved = focusMoved;
            mapped = false;
        }
    }
    return fate;
}

QString toText(const QList<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(' ');
}

// The least time a player looks at a row asked for: a row that is to stay shown is watched
// this long at least.
constexpr int LookMs = 1000;

// What one scramble showed, tick by tick, as the server saw it.
struct ScrambleSeen
{
    int ticks = 0;
    QList<int> ticksOffScreen; // ticks after the first that came while it was not viewable
    QList<int> ticksAfterAHide; // ticks that found it unmapped since the last
    QString firstPicture; // how the picture at the first tick's end differs; empty: none
    bool unmappedAfterTheLast = false;
};

// The client area as the player sees it with these four balls, leftmost first, over the face
// colour.
QImage rowAsShown(const QList<QImage> &balls)
{
    QImage row(SecretClient, QImage::Format_RGB32);
    row.fill(Face);
    for (int i = 0; i < 4; ++i) {
        const QImage ball = balls[i].convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < ball.height(); ++y)
            for (int x = 0; x < ball.width(); ++x)
                if (qAlpha(ball.pixel(x, y)) == 255)
                    row.setPixel(BallLefts[i] + x, BallTop + y, ball.pixel(x, y));
    }
    return row;
}

// Counts the releases anywhere in the program: proof that a real click has been handled,
// whichever widget took it.
class ReleaseCounter : public QObject
{
public:
    ReleaseCounter() { qApp->installEventFilter(this); }
    int releases = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class TestXSecretWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // The first tick shows the window and the scramble goes on with the window on the
    // screen; a show that comes late leaves the player before a board with nothing happening
    // and the first ticks unseen.
    void firstTickIsTheFirstPictureOnTheScreen();
    // Twenty ticks with the window in view, then it goes: a scramble that hides it midway
    // flashes, one that never ends hides the board for good.
    void staysOnTheScreenForTwentyTicksThenGoes();
    // "Visa mej raden" is the player's only way to see the row once the scramble is over.
    void revealLabelShowsItAgain();
    // After the scramble the window must hold the secret, not the last random draw.
    void holdsTheSecretOnceTheScrambleEnds();
    // Mapped unpainted, the window's first frame on the screen is black under a compositor,
    // or shows what lay beneath: a flash at every "Start" and every reveal. Its pixels are
    // read as the server maps it, before the game's event loop has run again.
    void firstFrameOnScreenShowsTheBalls();
    // A normal window would get a taskbar entry and could fall behind the main window.
    void isAUtilityWindowTransientForTheMainWindow();
    // Window managers centre captions themselves: blanks before the secret row's words push
    // them out of its slim caption bar. The row's caption shows no icon; one without an icon
    // of its own would show the game's.
    void captionsAndIconsAreEachWindowsOwn_data();
    void captionsAndIconsAreEachWindowsOwn();
    // The four balls stand at fixed places in a window the player cannot resize.
    void clientAreaIs203By64AndFixed();
    // Minimised, the window could not be brought back: it has no taskbar entry.
    void frameAsksForTheCloseBoxOnly();
    // It opens over the middle of the board, wherever the main window was moved to.
    void isCentredOnTheScreen();
    // A press on the background is how the player puts the window away.
    void pressOnItsBackgroundHidesIt_data();
    void pressOnItsBackgroundHidesIt();
    // The balls stop presses: a press on one leaves the row in view.
    void pressOnABallLeavesItShown_data();
    void pressOnABallLeavesItShown();
    // Going back to the board puts the window away.
    void clickIntoTheMainWindowHidesIt();
    // Panels list every window that does not ask to be left out, and window managers forget
    // the wish each time the window is hidden.
    void staysOffTaskbarAndPagerAtEveryShow();
    // The player hides and shows the window many times a game: one that shifts a little at
    // each hide ends up over "Start".
    void comesBackExactlyWhereItStood_data();
    void comesBackExactlyWhereItStood();
    // Moved while hidden, by another program, the window must still come back where it
    // stood, to the server's pixel, even at a pixel that none of Qt's pixels hits at the
    // scale: Qt's idea of the place is then not where it stood.
    void comesBackWhereItStoodAfterAMoveWhileHidden();
    // A window manager too busy to let go of the window in time: the game shows the window
    // all the same in the end, and some window managers then take it up again at the
    // corner of their old frame, higher by the caption bar.
    void comesBackWhereItStoodAfterAWithdrawalTooLate();
    // The focus loss hides the window and "Visa mej raden" shows it within one pass when a
    // press and its release come back to back: the window must come back, not stay lost
    // while the game believes it shown.
    void aHideAndAShowInOnePassLeaveItShown();
    // Stretched, the four balls would sit in a corner of bare face colour.
    void keepsItsSizeWhateverItIsAsked_data();
    void keepsItsSizeWhateverItIsAsked();

private:
    // Starts the real-time game and watches the window come and go, in a few games in a row,
    // once for all tests.
    void startAndWatch();
    ScrambleSeen watchOneScramble();
    void lookAtTick(int tick, ScrambleSeen *seen);
    // Ends the game with "Visa mej raden" and puts the row away, so that "Start" is there.
    bool endTheGame(QString *why);
    // The window's pixels on the server once the game has painted it anew.
    QImage paintedByTheGame();
    // Shows the window with "Visa mej raden" unless it is on the screen already.
    bool showAgain(QString *why);
    // Hides it with a press on its background, as the player does.
    bool hideByPress(QString *why);
    frmHjälp *secretWindow() const { return form->secretRowWindow(); }
    XWindow secretX() const { return xWindowOf(secretWindow()); }

    std::unique_ptr<frmKlurva> form;
    bool watched = false;
    QList<ScrambleSeen> scrambles;
};

void TestXSecretWindow::initTestCase()
{
    form = shownForm();
    QVERIFY(form->isActiveWindow());
    QVERIFY(isOnScreen(form.get()));
}

void TestXSecretWindow::cleanupTestCase()
{
    form.reset();
}

void TestXSecretWindow::startAndWatch()
{
    if (watched)
        return;
    watched = true;
    const std::function<double()> draw = form->drawFraction;
    for (int game = 1; game <= ScramblesWatched; ++game) {
        QString why;
        if (game > 1 && !endTheGame(&why)) {
            qWarning("no game %d to watch: %s", game, qPrintable(why));
            break;
        }
        scrambles.append(watchOneScramble());
    }
    form->drawFraction = draw;
}

ScrambleSeen TestXSecretWindow::watchOneScramble()
{
    ScrambleSeen seen;
    int draws = 0;
    // The secret's four draws come with "Start", then four with each tick; the first of a
    // tick's draws looks at what the server has of the last tick.
    form->drawFraction = [this, &seen, &draws] {
        const int tick = draws++ / 4;
        if (tick >= 1 && draws % 4 == 1)
            lookAtTick(tick, &seen);
        return tick == 0 ? fractionFor(1 + draws % 5, 5) : fractionFor(tickColour(tick), 4);
    };
    if (!clickOn(form->comStart))
        qWarning("xdotool failed");
    // The time is no bound, only an end to the wait for a scramble that never ends.
    const bool ended = QTest::qWaitFor(
            [&] {
                if (seen.ticks < 20)
                    return false;
                for (const WindowEvent &e : windowEventsSoFar())
                    seen.unmappedAfterTheLast |=
                            e.window == secretX() && e.kind == WindowEvent::Unmapped;
                return seen.unmappedAfterTheLast;
            },
            10000);
    if (!ended)
        qWarning("after %d ticks, the scramble never ended", seen.ticks);
    form->drawFraction = [] { return 0.0; }; // no look at a tick beyond this scramble
    return seen;
}

void TestXSecretWindow::lookAtTick(int tick, ScrambleSeen *seen)
{
    seen->ticks = tick;
    const XWindow row = secretX();
    if (row) // made at its first show; a window made anew since the last tick is watched from here
        watchWindow(row);
    if (tick == 1) {
        windowEventsSoFar(); // what came before this scramble
        return;
    }
    for (const WindowEvent &e : windowEventsSoFar())
        if (e.window == row && e.kind == WindowEvent::Unmapped)
            seen->ticksAfterAHide.append(tick);
    if (!isViewable(row))
        seen->ticksOffScreen.append(tick);
    if (tick == 2) {
        const QImage red = colourBall(1);
        const QImage first = rowAsShown({ red, red, red, red });
        const Difference d = x_probe::compare(windowPixels(row), first, first.rect(), "pixel");
        if (d.count)
            seen->firstPicture = QString("%1 pixels differ: %2").arg(d.count).arg(d.firstFew);
    }
}

bool TestXSecretWindow::endTheGame(QString *why)
{
    // "Visa mej raden" ends the game and shows the row; once the row is put away, "Start"
    // is there again.
    if (!showAgain(why) || !hideByPress(why))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!form->comStart->isEnabled() && waited.elapsed() < 2000)
        QTest::qWait(5);
    waitAsAHandWould();
    *why = "Start stayed disabled";
    return form->comStart->isEnabled();
}

bool TestXSecretWindow::showAgain(QString *why)
{
    if (isOnScreen(secretWindow()))
        return true;
    if (!clickOn(form->Label4)) {
        *why = "xdotool failed";
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 2000) {
        // Mapped and active: a press on it is then a press on an active window, as for a
        // player who has just asked to see the row.
        if (isOnScreen(secretWindow()) && activeWindow() == secretX())
            return true;
        QTest::qWait(5);
    }
    *why = isOnScreen(secretWindow()) ? "shown but never active" : "not shown";
    return false;
}

bool TestXSecretWindow::hideByPress(QString *why)
{
    if (!click(clientRect(secretX()).topLeft() + QPoint(1, 1))) {
        *why = "xdotool failed";
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 2000) {
        if (!isOnScreen(secretWindow()))
            return true;
        QTest::qWait(5);
    }
    *why = "still on the screen";
    return false;
}

void TestXSecretWindow::firstTickIsTheFirstPictureOnTheScreen()
{
    startAndWatch();
    QCOMPARE(scrambles.size(), ScramblesWatched);
    for (int game = 1; game <= ScramblesWatched; ++game) {
        const ScrambleSeen &seen = scrambles[game - 1];
        QVERIFY2(seen.ticks >= 2,
                qPrintable(QString("game %1: %2 ticks").arg(game).arg(seen.ticks)));
        QVERIFY2(seen.ticksOffScreen.isEmpty(),
                qPrintable(QString("game %1: ticks off the screen: %2")
                                   .arg(game)
                                   .arg(toText(seen.ticksOffScreen))));
        QVERIFY2(seen.firstPicture.isEmpty(),
                qPrintable(QString("game %1, the first tick's picture: %2")
                                   .arg(game)
                                   .arg(seen.firstPicture)));
    }
}

void TestXSecretWindow::staysOnTheScreenForTwentyTicksThenGoes()
{
    startAndWatch();
    QCOMPARE(scrambles.size(), ScramblesWatched);
    for (int game = 1; game <= ScramblesWatched; ++game) {
        const ScrambleSeen &seen = scrambles[game - 1];
        QVERIFY2(seen.ticks == 20,
                qPrintable(QString("game %1: %2 ticks").arg(game).arg(seen.ticks)));
        QVERIFY2(seen.ticksAfterAHide.isEmpty(),
                qPrintable(QString("game %1: hidden before ticks %2")
                                   .arg(game)
                                   .arg(toText(seen.ticksAfterAHide))));
        QVERIFY2(seen.unmappedAfterTheLast,
                qPrintable(QString("game %1: still on the screen after the last tick").arg(game)));
    }
    QVERIFY(!form->Timer1.isEnabled());
}

void TestXSecretWindow::revealLabelShowsItAgain()
{
    startAndWatch();
    QVERIFY(!scrambles.isEmpty() && scrambles.last().unmappedAfterTheLast);
    QVERIFY(!isOnScreen(secretWindow()));
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
}

void TestXSecretWindow::holdsTheSecretOnceTheScrambleEnds()
{
    startAndWatch();
    QVERIFY(!scrambles.isEmpty() && scrambles.last().unmappedAfterTheLast);
    const Colours secret = form->state().secret;
    for (int i = 1; i <= 4; ++i) {
        QVERIFY(secret[i] >= 1 && secret[i] <= 5);
        QString why;
        QVERIFY2(samePixels(secretWindow()->imgHidden[i]->picture().toImage(),
                         colourBall(secret[i]), &why),
                qPrintable(QString("imgHidden(%1): %2").arg(i).arg(why)));
    }
    // What the player sees once the row is shown again: the four balls over the face colour.
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    const QImage expected = rowAsShown({ colourBall(secret[1]), colourBall(secret[2]),
            colourBall(secret[3]), colourBall(secret[4]) });
    Difference d;
    QTRY_VERIFY2_WITH_TIMEOUT((d = x_probe::compare(screenPixels(clientRect(secretX())), expected,
                                       expected.rect(), "pixel"))
                                      .count
                    == 0,
            qPrintable(QString("%1 pixels differ: %2").arg(d.count).arg(d.firstFew)), 2000);
}

void TestXSecretWindow::firstFrameOnScreenShowsTheBalls()
{
    startAndWatch();
    QVERIFY(!scrambles.isEmpty() && scrambles.last().unmappedAfterTheLast);
    QString why;
    if (isOnScreen(secretWindow()))
        QVERIFY2(hideByPress(&why), qPrintable(why));
    // Withdrawn, so that the show maps the window at once; the game hears of that from the
    // server's events, which come as the window manager lets go of the window.
    QTRY_VERIFY_WITH_TIMEOUT(!managedWindows().contains(secretX()), 2000);
    QTest::qWait(400);
    QList<QImage> balls;
    for (int i = 1; i <= 4; ++i)
        balls << secretWindow()->imgHidden[i]->picture().toImage();
    bool shownAtOnce = false;
    const QImage first = pixelsAsMapped(
            secretX(),
            [this, &shownAtOnce] {
                secretWindow()->showActive();
                shownAtOnce = secretWindow()->isVisible();
                // A question that waits for the server's answer: the map request has gone
                // out with everything before it.
                desktop::serverPlace(secretWindow());
            },
            3000);
    QVERIFY2(shownAtOnce, "the show waited for the window manager");
    QVERIFY2(!first.isNull(), "the window was never mapped");
    // At the window's scale: as large as its client area on the server, and what the game
    // draws there itself once it has painted. At scale 1, that is the four balls.
    QCOMPARE(first.size(), clientRect(secretX()).size());
    const QImage drawn = paintedByTheGame();
    QVERIFY(!drawn.isNull());
    const QImage expected = secretWindow()->devicePixelRatioF() == 1.0 ? rowAsShown(balls) : drawn;
    if (expected != drawn) {
        const Difference d = x_probe::compare(drawn, expected, expected.rect(), "pixel");
        QVERIFY2(d.count == 0,
                qPrintable(QString("painted by the game: %1 pixels differ: %2")
                                   .arg(d.count)
                                   .arg(d.firstFew)));
    }
    const Difference d = x_probe::compare(first, expected, expected.rect(), "pixel");
    QVERIFY2(d.count == 0,
            qPrintable(QString("at scale %1, %2 pixels differ: %3")
                               .arg(secretWindow()->devicePixelRatioF())
                               .arg(d.count)
                               .arg(d.firstFew)));
}

QImage TestXSecretWindow::paintedByTheGame()
{
    PaintCounter paints(secretWindow());
    secretWindow()->update();
    if (!QTest::qWaitFor([&paints] { return paints.count > 0; }, 2000))
        return {};
    // Once Qt has handed the painting to the server.
    QTest::qWait(50);
    syncWithQt();
    return windowPixels(secretX());
}

void TestXSecretWindow::isAUtilityWindowTransientForTheMainWindow()
{
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    const QStringList types = atomProperty(secretX(), "_NET_WM_WINDOW_TYPE");
    QVERIFY2(!types.isEmpty() && types.front() == "_NET_WM_WINDOW_TYPE_UTILITY",
            qPrintable(types.join(' ')));
    QCOMPARE(transientFor(secretX()), xWindowOf(form.get()));
}

void TestXSecretWindow::captionsAndIconsAreEachWindowsOwn_data()
{
    QTest::addColumn<bool>("secretRow"); // else the main window
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("iconShowsNothing"); // else it shows the game's picture
    QTest::newRow("main window") << false << MainTitle << false;
    QTest::newRow("secret-row window") << true << SecretTitle << true;
}

void TestXSecretWindow::captionsAndIconsAreEachWindowsOwn()
{
    QFETCH(bool, secretRow);
    QFETCH(QString, caption);
    QFETCH(bool, iconShowsNothing);
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    const XWindow w = secretRow ? secretX() : xWindowOf(form.get());
    QCOMPARE(title(w), caption);
    const QList<QImage> set = icons(w);
    QVERIFY2(!set.isEmpty(), "no _NET_WM_ICON: the window manager shows the game's icon");
    for (const QImage &icon : set) {
        int opaque = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                opaque += qAlpha(icon.pixel(x, y)) != 0;
        if (iconShowsNothing)
            QVERIFY2(opaque == 0,
                    qPrintable(QStringLiteral("%1 pixels of the %2x%3 icon show")
                                       .arg(opaque)
                                       .arg(icon.width())
                                       .arg(icon.height())));
        else
            QCOMPARE(opaque, icon.width() * icon.height());
    }
}

void TestXSecretWindow::clientAreaIs203By64AndFixed()
{
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    QCOMPARE(clientRect(secretX()).size(), SecretClient);
    const SizeHints hints = normalHints(secretX());
    QVERIFY(hints.hasMinimum && hints.hasMaximum);
    QCOMPARE(hints.minimum, SecretClient);
    QCOMPARE(hints.maximum, SecretClient);
    const QStringList actions = atomProperty(secretX(), "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY2(actions.contains("_NET_WM_ACTION_CLOSE"), qPrintable(actions.join(' ')));
    for (const char *withheld : { "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                 "_NET_WM_ACTION_RESIZE" })
        QVERIFY2(!actions.contains(withheld), qPrintable(actions.join(' ')));
}

void TestXSecretWindow::frameAsksForTheCloseBoxOnly()
{
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    // Openbox lists minimise among the actions of every window whatever it is asked; what
    // the program controls is what it asks for.
    const FrameHints hints = frameHints(secretX());
    QVERIFY2(hints.functions >= 0 && hints.decorations >= 0, "no _MOTIF_WM_HINTS");
    QCOMPARE(hints.functions & (mwm::FunctionAll | mwm::FunctionClose), mwm::FunctionClose);
    QCOMPARE(hints.functions & (mwm::FunctionMinimise | mwm::FunctionMaximise), 0L);
    QCOMPARE(hints.decorations & (mwm::DecorationAll | mwm::DecorationTitle), mwm::DecorationTitle);
    QCOMPARE(hints.decorations & (mwm::DecorationMinimise | mwm::DecorationMaximise), 0L);
}

void TestXSecretWindow::isCentredOnTheScreen()
{
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    const QSize screen = screenSize();
    // Halves rounded down each, as QStyle::alignedRect takes them.
    const QPoint centred(screen.width() / 2 - SecretClient.width() / 2,
            screen.height() / 2 - SecretClient.height() / 2);
    QCOMPARE(clientRect(secretX()).topLeft(), centred);
}

void TestXSecretWindow::pressOnItsBackgroundHidesIt_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("top-left corner") << QPoint(1, 1);
    QTest::newRow("above the second ball") << QPoint(80, 5);
    QTest::newRow("between the first two balls") << QPoint(60, 31);
    QTest::newRow("below the third ball") << QPoint(120, 55);
    QTest::newRow("right of the last ball") << QPoint(190, 31);
    QTest::newRow("bottom-right corner") << QPoint(202, 63);
}

void TestXSecretWindow::pressOnItsBackgroundHidesIt()
{
    QFETCH(QPoint, at);
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    QVERIFY(click(clientRect(secretX()).topLeft() + at));
    QTRY_VERIFY_WITH_TIMEOUT(!isOnScreen(secretWindow()), 1000);
}

void TestXSecretWindow::pressOnABallLeavesItShown_data()
{
    QTest::addColumn<int>("ball");
    QTest::addColumn<QPoint>("at"); // inside the ball's picture
    for (int i = 1; i <= 4; ++i) {
        QTest::addRow("ball %d, middle", i) << i << QPoint(16, 16);
        QTest::addRow("ball %d, corner", i) << i << QPoint(1, 1);
    }
}

void TestXSecretWindow::pressOnABallLeavesItShown()
{
    QFETCH(int, ball);
    QFETCH(QPoint, at);
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    PictureBox *picture = secretWindow()->imgHidden[ball];
    QCOMPARE(picture->mapTo(secretWindow(), QPoint(0, 0)), QPoint(BallLefts[ball - 1], BallTop));
    ReleaseCounter counter;
    watchWindow(secretX());
    windowEventsSoFar();
    QVERIFY(clickOn(picture, at));
    QTRY_VERIFY_WITH_TIMEOUT(counter.releases > 0, 1000);
    QTest::qWait(LookMs);
    QVERIFY2(!fateOf(secretX(), 0, windowEventsSoFar(), true).vanished, "hidden for a while");
    QVERIFY(secretWindow() && secretWindow()->isVisible());
    QVERIFY(isOnScreen(secretWindow()));
}

void TestXSecretWindow::clickIntoTheMainWindowHidesIt()
{
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    waitAsAHandWould();
    // The window's own background, below the board: nothing there takes the press.
    QVERIFY(clickOn(form.get(), QPoint(5, 372)));
    QTRY_VERIFY_WITH_TIMEOUT(!isOnScreen(secretWindow()), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), 1000);
}

void TestXSecretWindow::staysOffTaskbarAndPagerAtEveryShow()
{
    for (int show = 1; show <= 3; ++show) {
        QString why;
        QVERIFY2(showAgain(&why), qPrintable(why));
        const QStringList states = atomProperty(secretX(), "_NET_WM_STATE");
        for (const char *wanted : { "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER" })
            QVERIFY2(states.contains(wanted),
                    qPrintable(QString("show %1: %2").arg(show).arg(states.join(' '))));
        QVERIFY2(hideByPress(&why), qPrintable(why));
    }
}

void TestXSecretWindow::comesBackExactlyWhereItStood_data()
{
    QTest::addColumn<QPoint>("movedBy"); // from where it opened; (0, 0) for not moved
    QTest::newRow("where it opened") << QPoint(0, 0);
    QTest::newRow("where another program moved it") << QPoint(-200, 150);
    // A server's pixel between two of Qt's at every scale but 1.
    QTest::newRow("where another program moved it, to an odd pixel") << QPoint(-201, 147);
}

void TestXSecretWindow::comesBackExactlyWhereItStood()
{
    QFETCH(QPoint, movedBy);
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    if (!movedBy.isNull()) {
        const QPoint from = clientRect(secretX()).topLeft();
        QVERIFY(moveFromOutside(secretX(), from + movedBy));
        QTRY_VERIFY_WITH_TIMEOUT(clientRect(secretX()).topLeft() != from, 2000);
        // Whatever the window manager made of the request, from here on the window stays.
        QTest::qWait(100);
    }
    const QRect stood = clientRect(secretX());
    for (int hide = 1; hide <= 4; ++hide) {
        QVERIFY2(hideByPress(&why), qPrintable(why));
        QVERIFY2(showAgain(&why), qPrintable(why));
        QCOMPARE(clientRect(secretX()), stood);
    }
}

namespace {

// Whether a server's pixel is one that a pixel of Qt's at this scale lands on.
bool qtHits(int onServer, qreal scale)
{
    return qRound(qRound(onServer / scale) * scale) == onServer;
}

} // namespace

void TestXSecretWindow::comesBackWhereItStoodAfterAMoveWhileHidden()
{
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    const qreal scale = secretWindow()->devicePixelRatioF();
    // Moved a pixel at a time until it stands where Qt's pixels do not, at a scale where
    // there is such a place; wherever the tests before left it, well inside the screen.
    QPoint place(screenSize().width() / 3, screenSize().height() / 3);
    for (int tries = 0; tries < 6; ++tries) {
        const QPoint from = clientRect(secretX()).topLeft();
        QVERIFY(moveFromOutside(secretX(), place));
        QTRY_VERIFY_WITH_TIMEOUT(clientRect(secretX()).topLeft() != from, 2000);
        QTest::qWait(100);
        const QPoint now = clientRect(secretX()).topLeft();
        if (scale == 1.0 || (!qtHits(now.x(), scale) && !qtHits(now.y(), scale)))
            break;
        place += QPoint(qtHits(now.x(), scale) ? 1 : 0, qtHits(now.y(), scale) ? 1 : 0);
    }
    const QRect stood = clientRect(secretX());
    if (scale != 1.0)
        QVERIFY2(!qtHits(stood.x(), scale) && !qtHits(stood.y(), scale),
                qPrintable(QString("no place between Qt's pixels found: %1,%2")
                                   .arg(stood.x())
                                   .arg(stood.y())));
    for (const QPoint movedBy : { QPoint(40, 30), QPoint(-35, -25) }) {
        QVERIFY2(hideByPress(&why), qPrintable(why));
        QTRY_VERIFY_WITH_TIMEOUT(!managedWindows().contains(secretX()), 2000);
        const QRect believed = secretWindow()->geometry();
        QVERIFY(moveFromOutside(secretX(), stood.topLeft() + movedBy));
        QTRY_VERIFY2_WITH_TIMEOUT(
                secretWindow()->geometry() != believed, "Qt never heard of the move", 2000);
        QVERIFY2(showAgain(&why), qPrintable(why));
        QCOMPARE(clientRect(secretX()), stood);
    }
}

void TestXSecretWindow::comesBackWhereItStoodAfterAWithdrawalTooLate()
{
    const auto windowManager = pid_t(qEnvironmentVariableIntValue("KLURVA_WM_PID"));
    QVERIFY2(windowManager > 0, "not in a session of tests/x11/x-session");
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    waitAsAHandWould();
    const QRect stood = clientRect(secretX());
    // Stopped, the window manager hears of the hide only once it goes on.
    QCOMPARE(::kill(windowManager, SIGSTOP), 0);
    struct GoOn
    {
        pid_t pid;
        ~GoOn() { ::kill(pid, SIGCONT); }
    } goOn{ windowManager };
    secretWindow()->Form_MouseDown();
    secretWindow()->showActive();
    QVERIFY2(!secretWindow()->isVisible(), "the show did not wait for the window manager");
    // What the game decides is watched, not the time it takes.
    QTRY_VERIFY2_WITH_TIMEOUT(secretWindow()->isVisible(), "the show waited for good", 20000);
    QCOMPARE(::kill(windowManager, SIGCONT), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(isOnScreen(secretWindow()), "never back on the screen", 5000);
    QTRY_COMPARE_WITH_TIMEOUT(clientRect(secretX()), stood, 5000);
    // And there it stays.
    QTest::qWait(LookMs);
    QCOMPARE(clientRect(secretX()), stood);
    QVERIFY2(hideByPress(&why), qPrintable(why));
}

void TestXSecretWindow::aHideAndAShowInOnePassLeaveItShown()
{
    int lateFocusMoves = 0;
    for (int round = 1; round <= 10; ++round) {
        QString why;
        QVERIFY2(showAgain(&why), qPrintable(why));
        waitAsAHandWould();
        const XWindow main = xWindowOf(form.get());
        watchWindow(secretX());
        watchWindow(main);
        windowEventsSoFar();
        // The game is busy while the click on "Visa mej raden" comes: the press takes the
        // focus from the window, and the focus loss, the press and the release wait to be
        // handled in one pass. The click returns once it is queued at the server, and the
        // window manager moves the focus meanwhile.
        QVERIFY(clickOn(form->Label4));
        QThread::msleep(100);
        QTRY_VERIFY2_WITH_TIMEOUT(isOnScreen(secretWindow()),
                qPrintable(QString("round %1: never back on the screen").arg(round)), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(secretWindow()->isVisible(), 1000);
        // Watched until the next action, a player's look at least: not taken away again.
        QTest::qWait(LookMs);
        const Fate fate = fateOf(secretX(), main, windowEventsSoFar(), false);
        if (fate.vanished && fate.afterTheFocusMoved && ++lateFocusMoves <= 2) {
            // On a busy machine the window manager may hand the focus to the main window
            // only after the row came back, and the game then puts the row away, as it
            // must on any focus loss. The server says that the focus did move; that is not
            // the loss looked for here, and the round is played again.
            qWarning("round %d: the focus moved to the main window after the show", round);
            --round;
            continue;
        }
        QVERIFY2(!fate.vanished && isOnScreen(secretWindow()),
                qPrintable(QString("round %1: gone again, the game believing it %2")
                                   .arg(round)
                                   .arg(secretWindow()->isVisible() ? "shown" : "hidden")));
        QVERIFY2(hideByPress(&why), qPrintable(why));
    }
}

void TestXSecretWindow::keepsItsSizeWhateverItIsAsked_data()
{
    addStretchRequestRows();
}

void TestXSecretWindow::keepsItsSizeWhateverItIsAsked()
{
    QFETCH(QStringList, states);
    QString why;
    QVERIFY2(showAgain(&why), qPrintable(why));
    QFETCH(int, times);
    QVERIFY2(stretchAgainAndAgain(secretX(), states, QSize(500, 300), times, SecretClient, &why),
            qPrintable(why));
    const QStringList now = atomProperty(secretX(), "_NET_WM_STATE");
    for (const char *stretched : { "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                 "_NET_WM_STATE_FULLSCREEN" })
        QVERIFY2(!now.contains(stretched), qPrintable(now.join(' ')));
    QVERIFY(secretWindow()->windowState() == Qt::WindowNoState);
}

QTEST_MAIN(TestXSecretWindow)
#include "test_x_secret_window.moc"
