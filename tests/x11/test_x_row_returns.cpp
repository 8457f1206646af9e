// Where the secret-row window comes back, and whether it comes back at all, after what the
// player or the desktop did to it while it was away: a monitor unplugged, a minimise.
#include "x11/live_form.h"
#include "x11/two_monitors.h"

#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QThread>

using namespace live_form;
using namespace x_probe;
using two_monitors::monitorGeometry;
using two_monitors::runTool;

namespace {

constexpr int PatienceMs = 5000;
// One wide screen of 2304 x 1024 split into the two monitors; the right one is unplugged and
// plugged in again by the tests.
const QRect &Left = two_monitors::Monitors[1], &Right = two_monitors::Monitors[2];

bool monitorsAre(const QList<QRect> &wanted)
{
    QList<QRect> now;
    for (const QScreen *screen : QGuiApplication::screens())
        now << screen->geometry();
    return now == wanted;
}

// The frame round the client area, as the window manager reports it.
QRect frameRect(XWindow window)
{
    const QRect client = clientRect(window);
    const QList<long> e = cardinalProperty(window, "_NET_FRAME_EXTENTS"); // left right top bottom
    if (e.size() != 4)
        return client;
    return client.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2%3%4%5%6")
            .arg(r.width())
            .arg(r.height())
            .arg(r.x() < 0 ? "" : "+")
            .arg(r.x())
            .arg(r.y() < 0 ? "" : "+")
            .arg(r.y());
}

} // namespace

class TestXRowReturns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // Shown where it stood on a monitor that is gone, the row was out of reach, or a sliver
    // with no ball to see: it comes back whole, moved as little as takes. Where the player
    // left its whole caption bar on the monitor it must stay, however much of the rest is off.
    void comesBackWithinReachAfterAMonitorIsGone_data();
    void comesBackWithinReachAfterAMonitorIsGone();
    // Minimised, the row took the board with it, and every later show mapped it minimised
    // at the foot of the screen.
    void aMinimisedRowIsHiddenAndComesBackWhereItStood_data();
    void aMinimisedRowIsHiddenAndComesBackWhereItStood();

private:
    bool reveal();
    bool hideByPress();
    frmHjälp *secretWindow() const { return form->secretRowWindow(); }
    XWindow secretX() const { return xWindowOf(secretWindow()); }

    std::unique_ptr<frmKlurva> form;
};

void TestXRowReturns::initTestCase()
{
    QCOMPARE(screenSize(), QSize(2304, 1024));
    QVERIFY(runTool("xrandr", { "--setmonitor", "left", monitorGeometry(Left), "screen" }));
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::screens().size() == 1, PatienceMs);
    form = shownForm();
    QVERIFY(isOnScreen(form.get()));
    waitAsAHandWould();
}

void TestXRowReturns::cleanupTestCase()
{
    form.reset();
}

void TestXRowReturns::init()
{
    runTool("xrandr", { "--delmonitor", "right" }); // left by a test that failed, if any
    QVERIFY(runTool("xrandr", { "--setmonitor", "right", monitorGeometry(Right), "none" }));
    QTRY_VERIFY2_WITH_TIMEOUT(
            monitorsAre({ Left, Right }), "Qt never saw both monitors", PatienceMs);
}

bool TestXRowReturns::reveal()
{
    if (secretWindow() && isOnScreen(secretWindow()))
        return true;
    if (!clickOn(form->Label4))
        return false;
    return QTest::qWaitFor(
            [this] {
                return secretWindow() && isOnScreen(secretWindow()) && activeWindow() == secretX();
            },
            PatienceMs);
}

bool TestXRowReturns::hideByPress()
{
    // Right of the last ball: on the screen even for a window half off its left edge.
    return click(clientRect(secretX()).topLeft() + QPoint(190, 31))
            && QTest::qWaitFor([this] { return !isOnScreen(secretWindow()); }, PatienceMs);
}

void TestXRowReturns::comesBackWithinReachAfterAMonitorIsGone_data()
{
    QTest::addColumn<QPoint>("movedTo"); // the client area's corner, where another program put it
    QTest::addColumn<QString>("comesBack"); // "where it stood", or the edge it is moved to
    QTest::newRow("on the monitor unplugged") << QPoint(1500, 300) << "right";
    QTest::newRow("half off the left edge") << QPoint(-100, 300) << "left";
    QTest::newRow("a sliver across the two monitors") << QPoint(1275, 300) << "right";
    QTest::newRow("caption bar whole, the balls below the foot")
            << QPoint(600, 990) << "where it stood";
}

void TestXRowReturns::comesBackWithinReachAfterAMonitorIsGone()
{
    QFETCH(QPoint, movedTo);
    QFETCH(QString, comesBack);
    QVERIFY2(reveal(), "Visa mej raden showed nothing");
    QVERIFY(moveFromOutside(secretX(), movedTo));
    QTRY_VERIFY2_WITH_TIMEOUT(clientRect(secretX()).topLeft() == movedTo,
            qPrintable("the window manager put it at " + describe(clientRect(secretX()))),
            PatienceMs);
    const QRect stood = clientRect(secretX());
    QVERIFY(hideByPress());

    QVERIFY(runTool("xrandr", { "--delmonitor", "right" }));
    QTRY_VERIFY2_WITH_TIMEOUT(monitorsAre({ Left }), "Qt never saw the monitor go", PatienceMs);
    QVERIFY2(reveal(), "Visa mej raden showed nothing");
    if (comesBack == "where it stood") {
        QCOMPARE(clientRect(secretX()), stood);
    } else {
        const QRect frame = frameRect(secretX());
        QVERIFY2(Left.contains(frame), qPrintable(describe(frame) + " is not on the monitor"));
        // Brought back as little as takes: to the monitor's nearest edge, at the same height.
        QCOMPARE(comesBack == "right" ? frame.right() : frame.left(),
                comesBack == "right" ? Left.right() : Left.left());
        QCOMPARE(clientRect(secretX()).top(), stood.top());
    }
    QVERIFY(hideByPress());
}

void TestXRowReturns::aMinimisedRowIsHiddenAndComesBackWhereItStood_data()
{
    // How long the game is kept from its events once the minimise is asked for: on a busy
    // machine it hears of the minimise only while the window manager's animation of it runs,
    // or after.
    QTest::addColumn<int>("busyMs");
    for (int ms : { 0, 20, 50, 80, 120, 200 })
        QTest::addRow("game busy for %d ms", ms) << ms;
}

void TestXRowReturns::aMinimisedRowIsHiddenAndComesBackWhereItStood()
{
    QFETCH(int, busyMs);
    QVERIFY2(reveal(), "Visa mej raden showed nothing");
    waitAsAHandWould();
    const QRect stood = clientRect(secretX());
    // As the window manager's minimise button does it: the window asks to be iconified.
    QVERIFY(runTool("xdotool", { "windowminimize", QString::number(secretX()) }));
    QThread::msleep(busyMs);
    QTRY_VERIFY2_WITH_TIMEOUT(!secretWindow()->isVisible(),
            "the game did not take the minimised row for hidden", PatienceMs);
    QVERIFY(!isOnScreen(secretWindow()));
    // The board stays, or comes back at once, and not minimised.
    QTRY_VERIFY2_WITH_TIMEOUT(isOnScreen(form.get()) && !form->isMinimized(),
            "the board went with the row", PatienceMs);
    QVERIFY(!atomProperty(xWindowOf(form.get()), "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN"));

    waitAsAHandWould();
    QVERIFY2(reveal(), "Visa mej raden showed nothing after the minimise");
    QCOMPARE(clientRect(secretX()), stood);
    const QStringList states = atomProperty(secretX(), "_NET_WM_STATE");
    QVERIFY2(!states.contains("_NET_WM_STATE_HIDDEN"), qPrintable(states.join(' ')));
    QVERIFY(!secretWindow()->isMinimized());
    QVERIFY(hideByPress());
}

QTEST_MAIN(TestXRowReturns)
#include "test_x_row_returns.moc"
