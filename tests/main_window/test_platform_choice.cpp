// The platform the game asks for: XWayland when an X display is there, the user's own choice
// always kept, and a word of its own rather than Qt's abort when there is no X display.
#include "app/platform_choice.h"

#include <QProcess>
#include <QTest>

class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    // On Wayland the windows would open uncentred and untyped; a user's choice must win.
    void choosesXcbOnlyWhenFreeToAndAble_data();
    void choosesXcbOnlyWhenFreeToAndAble();
    // Qt would abort on a missing plugin; only the user's own choice may still try one.
    void refusesToStartOnlyWithoutAnXDisplayOrAChoice_data();
    void refusesToStartOnlyWithoutAnXDisplayOrAChoice();
    // In a Wayland session without XWayland the player must learn what is missing, from a
    // program that ends by itself rather than by abort().
    void theGameWithoutAnXDisplaySaysWhyAndEnds_data();
    void theGameWithoutAnXDisplaySaysWhyAndEnds();
};

// The tables write "-" for a variable that is not set at all.
static const char *unsetIfDash(const QByteArray &value)
{
    return value == "-" ? nullptr : value.constData();
}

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
    const char *choice = unsetIfDash(userChoice);
    const char *x = unsetIfDash(display);
    const char *result = platformToForce(choice, x);
    QCOMPARE(QByteArray(result ? result : ""), forced);
}

void TestPlatformChoice::refusesToStartOnlyWithoutAnXDisplayOrAChoice_data()
{
    QTest::addColumn<QByteArray>("userChoice"); // "-" for unset
    QTest::addColumn<QByteArray>("display"); // "-" for unset
    QTest::addColumn<bool>("refused");
    QTest::newRow("X display") << QByteArray("-") << QByteArray(":0") << false;
    QTest::newRow("no X display") << QByteArray("-") << QByteArray("-") << true;
    QTest::newRow("empty X display") << QByteArray("-") << QByteArray("") << true;
    QTest::newRow("empty choice, no X display") << QByteArray("") << QByteArray("-") << true;
    QTest::newRow("user chose wayland") << QByteArray("wayland") << QByteArray("-") << false;
    QTest::newRow("user chose offscreen") << QByteArray("offscreen") << QByteArray("-") << false;
}

void TestPlatformChoice::refusesToStartOnlyWithoutAnXDisplayOrAChoice()
{
    QFETCH(QByteArray, userChoice);
    QFETCH(QByteArray, display);
    QFETCH(bool, refused);
    const char *choice = unsetIfDash(userChoice);
    const char *x = unsetIfDash(display);
    const char *reason = reasonNotToStart(choice, x);
    QCOMPARE(reason != nullptr, refused);
    if (reason)
        QVERIFY(QByteArray(reason).contains("no X display"));
}

void TestPlatformChoice::theGameWithoutAnXDisplaySaysWhyAndEnds_data()
{
    QTest::addColumn<QString>("waylandDisplay"); // empty for none
    // A socket name nothing listens on: the compositor is there as far as Qt can tell, and
    // Qt would go for its Wayland plugin.
    QTest::newRow("Wayland session without XWayland") << "wayland-klurva-test";
    QTest::newRow("no display of any kind") << QString();
}

void TestPlatformChoice::theGameWithoutAnXDisplaySaysWhyAndEnds()
{
    QFETCH(QString, waylandDisplay);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    if (!waylandDisplay.isEmpty()) {
        environment.insert("WAYLAND_DISPLAY", waylandDisplay);
        environment.insert("XDG_SESSION_TYPE", "wayland");
    }
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(KLURVA_BINARY, {});
    QVERIFY(game.waitForFinished(10000));
    const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    QVERIFY2(errors.startsWith("klurva: no X display"), qPrintable(errors));
    QVERIFY2(!errors.contains("plugin"), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "test_platform_choice.moc"
