// The platform the game asks for: XWayland when an X display is there, the user's own choice
// always kept.
#include "app/platform_choice.h"

#include <QTest>

class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    // On Wayland the windows would open uncentred and untyped; a user's choice must win.
    void choosesXcbOnlyWhenFreeToAndAble_data();
    void choosesXcbOnlyWhenFreeToAndAble();
};

void TestPlatformChoice::choosesXcbOnlyWhenFreeToAndAble_data()
{
    QTest::addColumn<QByteArray>("userChoice"); // "-" for unset
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("forced"); // "" for none
    QTest::newRow("wayland session with XWayland")
            << QByteArray("-") << QByteArray(":0") << QByteArray("xcb");
    QTest::newRow("empty choice counts as none")
            << QByteArray("") << QByteArray(":1") << QByteArray("xcb");
    QTest::newRow("user chose wayland")
            << QByteArray("wayland") << QByteArray(":0") << QByteArray("");
    QTest::newRow("user chose offscreen")
            << QByteArray("offscreen") << QByteArray("-") << QByteArray("");
    QTest::newRow("no X display at all") << QByteArray("-") << QByteArray("-") << QByteArray("");
    QTest::newRow("empty X display") << QByteArray("-") << QByteArray("") << QByteArray("");
}

void TestPlatformChoice::choosesXcbOnlyWhenFreeToAndAble()
{
    QFETCH(QByteArray, userChoice);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, forced);
    const char *choice = userChoice == "-" ? nullptr : userChoice.constData();
    const char *x = display == "-" ? nullptr : display.constData();
    const char *result = platformToForce(choice, x);
    QCOMPARE(QByteArray(result ? result : ""), forced);
}

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "test_platform_choice.moc"
