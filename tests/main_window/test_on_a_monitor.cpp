// Where the secret-row window comes back, and where the board opens, worked out without a
// screen: a frame's corner from where it stood and the monitors there are now.
#include "desktop/on_a_monitor.h"

#include <QTest>

namespace {

// The secret-row window under openbox: 203 x 64 inside a frame of 1, 1, 20, 1.
constexpr QSize Frame(205, 85);
constexpr int Caption = 20;
const QRect Left(0, 0, 1280, 1024), Right(1280, 0, 1024, 768), Small(0, 0, 640, 480);

} // namespace

class TestOnAMonitor : public QObject
{
    Q_OBJECT

private slots:
    // A window whose caption bar is not wholly on a monitor may show the player a sliver, or
    // nothing to take hold of: it comes back whole. One whose whole caption bar is on a
    // monitor is where the player put it, and must stay there to the pixel.
    void aCaptionBarOnNoMonitorIsBroughtBackWhole_data();
    void aCaptionBarOnNoMonitorIsBroughtBackWhole();
    // A board centred on a screen smaller than it opens with its caption bar, and its
    // client area's top-left, on the screen.
    void aBoardLargerThanTheScreenKeepsItsCaptionOnIt_data();
    void aBoardLargerThanTheScreenKeepsItsCaptionOnIt();
};

void TestOnAMonitor::aCaptionBarOnNoMonitorIsBroughtBackWhole_data()
{
    QTest::addColumn<QPoint>("stood"); // the frame's corner
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<QPoint>("comesBackAt");
    const QList<QRect> both{ Left, Right }, left{ Left }, small{ Small };
    QTest::newRow("on its monitor") << QPoint(1500, 300) << both << QPoint(1500, 300);
    QTest::newRow("its monitor unplugged") << QPoint(1500, 300) << left << QPoint(1075, 300);
    QTest::newRow("unplugged, below the other's foot")
            << QPoint(1500, 1100) << left << QPoint(1075, 939);
    QTest::newRow("screen shrunk to 640x480") << QPoint(1261, 480) << small << QPoint(435, 395);
    QTest::newRow("half off the left edge") << QPoint(-100, 300) << left << QPoint(0, 300);
    QTest::newRow("caption's last pixel on screen") << QPoint(-204, 300) << left << QPoint(0, 300);
    // As openbox clamps a window to the corner: 5 x 8 pixels of caption bar on the screen.
    QTest::newRow("a sliver in the bottom-right corner")
            << QPoint(1275, 1016) << left << QPoint(1075, 939);
    QTest::newRow("caption whole, the rest below the foot")
            << QPoint(600, 1000) << left << QPoint(600, 1000);
    QTest::newRow("caption whole, touching the right edge")
            << QPoint(1075, 300) << left << QPoint(1075, 300);
    QTest::newRow("its monitor unplugged, a sliver left on the other")
            << QPoint(1270, 300) << left << QPoint(1075, 300);
    // 10 pixels on the left monitor, 195 on the right: onto the right, a shorter move.
    QTest::newRow("across two monitors, mostly on the right")
            << QPoint(1270, 300) << both << QPoint(1280, 300);
    QTest::newRow("across two monitors, mostly on the left")
            << QPoint(1140, 300) << both << QPoint(1075, 300);
    QTest::newRow("larger than the screen: its top-left on it")
            << QPoint(-50, -30) << QList<QRect>{ QRect(0, 0, 150, 60) } << QPoint(0, 0);
    QTest::newRow("caption wholly off the left edge")
            << QPoint(-205, 300) << left << QPoint(0, 300);
    QTest::newRow("above the top, caption off") << QPoint(600, -20) << left << QPoint(600, 0);
    QTest::newRow("above the top, caption's foot on") << QPoint(600, -19) << left << QPoint(600, 0);
    // 121 pixels from the left monitor's edge, 133 below the right one's foot.
    QTest::newRow("in the gap below the smaller monitor, nearer the other")
            << QPoint(1400, 900) << both << QPoint(1075, 900);
    QTest::newRow("in the gap below the smaller monitor, nearer it")
            << QPoint(1500, 800) << both << QPoint(1500, 683);
    QTest::newRow("no monitor known") << QPoint(5000, 5000) << QList<QRect>() << QPoint(5000, 5000);
}

void TestOnAMonitor::aCaptionBarOnNoMonitorIsBroughtBackWhole()
{
    QFETCH(QPoint, stood);
    QFETCH(QList<QRect>, monitors);
    QFETCH(QPoint, comesBackAt);
    QCOMPARE(frameCornerOnAMonitor(QRect(stood, Frame), Caption, monitors), comesBackAt);
}

void TestOnAMonitor::aBoardLargerThanTheScreenKeepsItsCaptionOnIt_data()
{
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<QPoint>("client");
    // The board: 653 x 380, in openbox's frame.
    QTest::newRow("room enough: centred") << Left << QPoint(314, 322);
    QTest::newRow("the second monitor: centred on it") << Right << QPoint(1466, 194);
    QTest::newRow("400 x 300") << QRect(0, 0, 400, 300) << QPoint(1, 20);
    QTest::newRow("wide enough, too low") << QRect(0, 0, 1280, 390) << QPoint(314, 20);
    QTest::newRow("a small second monitor") << QRect(1280, 0, 400, 300) << QPoint(1281, 20);
}

void TestOnAMonitor::aBoardLargerThanTheScreenKeepsItsCaptionOnIt()
{
    QFETCH(QRect, monitor);
    QFETCH(QPoint, client);
    QCOMPARE(clientCornerCentred(QSize(653, 380), QMargins(1, 20, 1, 1), monitor), client);
}

QTEST_MAIN(TestOnAMonitor)
#include "test_on_a_monitor.moc"
