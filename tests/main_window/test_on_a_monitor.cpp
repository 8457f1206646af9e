// Where the secret-row window comes back when its monitor is gone, worked out without a
// screen: its frame's corner from where it stood and the monitors there are now.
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
    // A window whose caption bar is on no monitor cannot be dragged back: the player has
    // nothing to take hold of. One whose caption bar the player can reach is where the
    // player put it, and must stay there to the pixel.
    void aCaptionBarOnNoMonitorIsBroughtBackWhole_data();
    void aCaptionBarOnNoMonitorIsBroughtBackWhole();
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
    QTest::newRow("half off the left edge, caption on screen")
            << QPoint(-100, 300) << left << QPoint(-100, 300);
    QTest::newRow("caption's last pixel on screen")
            << QPoint(-204, 300) << left << QPoint(-204, 300);
    QTest::newRow("caption wholly off the left edge")
            << QPoint(-205, 300) << left << QPoint(0, 300);
    QTest::newRow("above the top, caption off") << QPoint(600, -20) << left << QPoint(600, 0);
    QTest::newRow("above the top, caption's foot on")
            << QPoint(600, -19) << left << QPoint(600, -19);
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

QTEST_MAIN(TestOnAMonitor)
#include "test_on_a_monitor.moc"
