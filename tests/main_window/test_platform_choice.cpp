// The platform the game asks for: XWayland when an X display is there, the user's own choice
// always kept, and a word of its own rather than Qt's abort when there is no X display.
#include "desktop/x11/platform_choice.h"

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
    // Qt's own words on a failed start are a list of plugins; the player must learn which
    // display or which platform it was.
    void namesTheDisplayOrThePlatformThatFailed_data();
    void namesTheDisplayOrThePlatformThatFailed();
    // In a Wayland session without XWayland, with a platform named whose plugin is missing, or
    // with a display that cannot be opened, the player must learn what is missing, from a
    // program that ends by itself with status 1 rather than by abort() with a core dump.
    void theGameThatCannotStartSaysWhyAndEnds_data();
    void theGameThatCannotStartSaysWhyAndEnds();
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

void TestPlatformChoice::namesTheDisplayOrThePlatformThatFailed_data()
{
    QTest::addColumn<QByteArray>("platform"); // "-" for unset
    QTest::addColumn<QByteArray>("display"); // "-" for unset
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("dead X display")
            << QByteArray("xcb") << QByteArray(":99")
            << QByteArray("klurva: cannot open the X display \":99\" (DISPLAY).\n");
    QTest::newRow("xcb with options, garbage display")
            << QByteArray("xcb:nograb") << QByteArray("no display")
            << QByteArray("klurva: cannot open the X display \"no display\" (DISPLAY).\n");
    QTest::newRow("xcb named, no display") << QByteArray(
            "xcb") << QByteArray("-") << QByteArray("klurva: no X display (DISPLAY is not set).\n");
    QTest::newRow("wayland without its plugin")
            << QByteArray("wayland") << QByteArray(":0")
            << QByteArray("klurva: cannot start the windowing platform \"wayland\" named by "
                          "QT_QPA_PLATFORM; unset it to play on X11 or XWayland.\n");
    QTest::newRow("a list of platforms, none of which started")
            << QByteArray("wayland;xcb") << QByteArray(":0")
            << QByteArray("klurva: cannot start the windowing platform \"wayland;xcb\" named by "
                          "QT_QPA_PLATFORM; unset it to play on X11 or XWayland.\n");
}

void TestPlatformChoice::namesTheDisplayOrThePlatformThatFailed()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, line);
    const std::string said = reasonItCouldNotStart(unsetIfDash(platform), unsetIfDash(display));
    QCOMPARE(QByteArray::fromStdString(said), line);
}

void TestPlatformChoice::theGameThatCannotStartSaysWhyAndEnds_data()
{
    QTest::addColumn<QString>("platform"); // empty for none
    QTest::addColumn<QString>("display"); // empty for none
    QTest::addColumn<QString>("waylandDisplay"); // empty for none
    QTest::addColumn<QString>("said"); // how the game's first line starts
    QTest::addColumn<bool>("oneLine");
    // A socket name nothing listens on: the compositor is there as far as Qt can tell, and
    // Qt would go for its Wayland plugin.
    QTest::newRow("Wayland session without XWayland")
            << QString() << QString() << "wayland-klurva-test"
            << "klurva: no X display" << false;
    QTest::newRow("no display of any kind")
            << QString() << QString() << QString() << "klurva: no X display" << false;
    QTest::newRow("wayland named, no plugin installed")
            << "wayland"
            << ":0"
            << "wayland-klurva-test"
            << "klurva: cannot start the windowing platform \"wayland\"" << true;
    // No X server takes display numbers this high.
    QTest::newRow("dead X display") << QString() << ":64999" << QString()
                                    << "klurva: cannot open the X display \":64999\"" << true;
    QTest::newRow("garbage X display")
            << QString() << "no:such:display" << QString()
            << "klurva: cannot open the X display \"no:such:display\"" << true;
    QTest::newRow("xcb named, dead X display")
            << "xcb"
            << ":64999" << QString() << "klurva: cannot open the X display" << true;
}

void TestPlatformChoice::theGameThatCannotStartSaysWhyAndEnds()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, said);
    QFETCH(bool, oneLine);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    if (!waylandDisplay.isEmpty()) {
        environment.insert("WAYLAND_DISPLAY", waylandDisplay);
        environment.insert("XDG_SESSION_TYPE", "wayland");
    }
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(KLURVA_BINARY, {});
    QVERIFY(game.waitForFinished(10000));
    const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(game.exitStatus() == QProcess::NormalExit, "ended by a signal (Qt's abort)");
    QCOMPARE(game.exitCode(), 1);
    QVERIFY2(errors.startsWith(said), qPrintable(errors));
    QVERIFY2(!errors.contains("plugin"), qPrintable(errors));
    if (oneLine)
        QVERIFY2(errors.count('\n') == 1 && errors.endsWith('\n'), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "test_platform_choice.moc"
