// The real game started in a desktop session whose session bus or session manager takes a
// connection and never answers: the window opens all the same, the player is told on one line
// why a screen reader may not reach it, and the game registers with no session manager.
#include "desktop/x11/start_check.h"
#include "support/bus_processes.h"
#include "x11/x_probe.h"

#include <QDir>
#include <QElapsedTimer>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace x_probe;

using namespace bus_processes;

namespace {

const QString MainTitle = QStringLiteral(" Klurva av Snurrebo");
const QString BusLine = QStringLiteral(
        "klurva: the session bus does not answer; starting without it, so screen readers may "
        "not reach the game.\n");
const QString AccessibilityLine = QStringLiteral(
        "klurva: the accessibility bus does not answer; starting without it, so screen readers "
        "may not reach the game.\n");

// Takes every connection and keeps it open without a word, counting them.
class SilentServer
{
public:
    explicit SilentServer(const QString &path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
        ::unlink(address.sun_path);
        listening = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                && ::listen(fd, 8) == 0;
        incoming = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(incoming.get(), &QSocketNotifier::activated, incoming.get(), [this] {
            const int client = ::accept(fd, nullptr, nullptr);
            if (client >= 0) {
                clients.append(client);
                ++connections;
            }
        });
    }
    ~SilentServer()
    {
        incoming.reset();
        for (int client : clients)
            ::close(client);
        ::close(fd);
    }
    int fd;
    bool listening = false;
    int connections = 0;

private:
    std::unique_ptr<QSocketNotifier> incoming;
    QList<int> clients;
};

// The name a session manager gives in its address.
QString hostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

// The processes the game started itself, such as a bus of its own.
QStringList childrenOf(qint64 pid)
{
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!children.open(QIODevice::ReadOnly))
        return { "(unreadable)" };
    return QString::fromLatin1(children.readAll()).split(' ', Qt::SkipEmptyParts);
}

// Every process below that one, from /proc.
QList<qint64> descendantsOf(qint64 pid)
{
    QList<qint64> found;
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (children.open(QIODevice::ReadOnly))
        for (const QByteArray &child : children.readAll().split(' '))
            if (child.toLongLong() > 0)
                found << child.toLongLong() << descendantsOf(child.toLongLong());
    return found;
}

} // namespace

class TestXHangingSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt's first call to a bus or a session manager that never answers waits for good, and
    // the window never opens. The game keeps nothing a session could restore.
    void theWindowOpensWhateverTheSessionDoesNotAnswer_data();
    void theWindowOpensWhateverTheSessionDoesNotAnswer();
    // Each way a bus can keep Qt's screen-reader bridge waiting: the window opens within the
    // check's own bound past an ordinary start, with one line saying which bus was left out.
    void theWindowOpensWhateverBusIsSilent_data();
    void theWindowOpensWhateverBusIsSilent();
    // An X display that takes the connection and never answers: the game says so, naming it,
    // within the check's bound for a display, and ends with status 1.
    void aSilentDisplayIsNamedAndEndsTheGame();

private:
    // How long the window takes with a live session bus, measured here, on this machine.
    qint64 ordinaryStartMs = 0;
    QTemporaryDir folder;
    start_check::Patience patience;
};

void TestXHangingSession::initTestCase()
{
    QVERIFY2(QFileInfo::exists(KLURVA_BINARY), KLURVA_BINARY);
    QVERIFY(folder.isValid());
    Server bus("dbus-daemon",
            { "--session", "--nofork", "--nopidfile",
                    "--address=unix:path=" + folder.filePath("live"), "--print-address=1" });
    QVERIFY2(!bus.line.isEmpty(), "dbus-daemon did not start (scripts/install-deps --tests)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.line);
    environment.remove("AT_SPI_BUS_ADDRESS");
    QProcess game;
    game.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    game.start(KLURVA_BINARY, {});
    const XWindow window = waitForWindow(game.processId(), MainTitle, 20000);
    ordinaryStartMs = clock.elapsed();
    endGame(game);
    QVERIFY2(window, "the game did not start with a live bus");
}

void TestXHangingSession::theWindowOpensWhateverTheSessionDoesNotAnswer_data()
{
    QTest::addColumn<bool>("silentBus");
    QTest::addColumn<bool>("silentSessionManager");
    QTest::newRow("session bus never answers") << true << false;
    QTest::newRow("session manager never answers") << false << true;
    QTest::newRow("neither answers") << true << true;
}

void TestXHangingSession::theWindowOpensWhateverTheSessionDoesNotAnswer()
{
    QFETCH(bool, silentBus);
    QFETCH(bool, silentSessionManager);
    SilentServer bus(folder.filePath("bus"));
    SilentServer sessionManager(folder.filePath("ice"));
    QVERIFY(bus.listening && sessionManager.listening);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    environment.remove("SESSION_MANAGER");
    environment.remove("AT_SPI_BUS_ADDRESS");
    if (silentBus)
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder.filePath("bus"));
    if (silentSessionManager) {
        // Both of the transports a session manager offers, as the desktop's does.
        const QString host = hostName();
        const QString socket = folder.filePath("ice");
        environment.insert(
                "SESSION_MANAGER", QStringLiteral("local/%1:%2,unix/%1:%2").arg(host, socket));
    }
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(KLURVA_BINARY, {});
    QVERIFY(game.waitForStarted());
    const XWindow window = waitForWindow(game.processId(), MainTitle, 20000);
    const QStringList children = childrenOf(game.processId());
    const int sessionManagerCalls = sessionManager.connections;
    endGame(game);
    const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(window, qPrintable("no window; the game said: " + errors));
    QCOMPARE(sessionManagerCalls, 0);
    QVERIFY2(children.isEmpty(), qPrintable("the game started " + children.join(' ')));
    QCOMPARE(errors, silentBus ? BusLine : QString());
}

void TestXHangingSession::theWindowOpensWhateverBusIsSilent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    QTest::newRow("tcp, never answers") << "tcp" << BusLine;
    QTest::newRow("missing entry, then a silent one") << "two entries" << BusLine;
    QTest::newRow("unixexec: a program that never answers") << "unixexec" << BusLine;
    QTest::newRow("answers the handshake once, then silence") << "auth once" << BusLine;
    QTest::newRow("answers the handshake, never Hello") << "no hello" << BusLine;
    QTest::newRow("AT_SPI_BUS_ADDRESS never answers") << "silent a11y address" << AccessibilityLine;
    QTest::newRow("the accessibility bus stopped") << "stopped a11y bus" << AccessibilityLine;
}

void TestXHangingSession::theWindowOpensWhateverBusIsSilent()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    static int rows = 0;
    const QString path = folder.filePath(QStringLiteral("bus-%1").arg(++rows));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("SESSION_MANAGER");
    environment.remove("AT_SPI_BUS_ADDRESS");
    std::unique_ptr<Server> bus, accessibility, launcher;
    auto fake = [](const QStringList &how) {
        return std::make_unique<Server>(KLURVA_FAKE_BUS, how);
    };
    QString address;
    if (kind == "tcp") {
        bus = fake({ "silent", "tcp" });
        address = bus->line;
    } else if (kind == "two entries") {
        bus = fake({ "silent", "unix", path });
        address = "unix:path=" + folder.filePath("none;") + bus->line;
    } else if (kind == "unixexec") {
        address = "unixexec:path=/bin/sleep,argv1=4343.5";
    } else if (kind == "auth once" || kind == "no hello") {
        bus = fake({ kind == "no hello" ? "no-hello" : "auth-once", "unix", path });
        address = bus->line;
    } else {
        bus = std::make_unique<Server>("dbus-daemon",
                QStringList{ "--session", "--nofork", "--nopidfile", "--address=unix:path=" + path,
                        "--print-address=1" });
        address = bus->line;
    }
    if (bus)
        QVERIFY2(!bus->line.isEmpty(), "the bus did not start");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
    if (kind == "silent a11y address") {
        accessibility = fake({ "silent", "unix", path + "-a11y" });
        environment.insert("AT_SPI_BUS_ADDRESS", accessibility->line);
    } else if (kind == "stopped a11y bus") {
        // The launcher leaves the address on the display too, where Qt reads it.
        launcher = accessibilityLauncher(
                environment, address, folder.filePath("runtime"), { "--launch-immediately" });
        QTRY_VERIFY_WITH_TIMEOUT(ownsTheAccessibilityBus(*launcher, address), 10000);
        QVERIFY(!accessibilityAddressOf(address).isEmpty());
        const QList<qint64> itsBus = descendantsOf(launcher->process.processId());
        QVERIFY(!itsBus.isEmpty());
        for (qint64 pid : itsBus)
            ::kill(pid_t(pid), SIGSTOP);
    }

    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(KLURVA_BINARY, {});
    QVERIFY(game.waitForStarted());
    // Past an ordinary start, the check's own bound for the buses, with the same again for a
    // busy machine: a check that waits ten times as long, or on the library's 25 s, fails.
    const qint64 bound = 2 * (ordinaryStartMs + patience.buses.count());
    const XWindow window = waitForWindow(game.processId(), MainTitle, int(bound));
    const QList<qint64> left = descendantsOf(game.processId());
    endGame(game);
    if (launcher)
        for (qint64 pid : descendantsOf(launcher->process.processId()))
            ::kill(pid_t(pid), SIGKILL);
    const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
    QVERIFY2(window,
            qPrintable(
                    QStringLiteral("no window within %1 ms; the game said: ").arg(bound) + errors));
    QVERIFY2(left.isEmpty(), "the game left its check's processes running");
    QCOMPARE(errors, line);
}

void TestXHangingSession::aSilentDisplayIsNamedAndEndsTheGame()
{
    int number = 7000 + int(::getpid() % 1000);
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    QDir().mkpath("/tmp/.X11-unix");
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    SilentServer display(socket);
    QVERIFY(display.listening);
    const QString name = QStringLiteral(":%1").arg(number);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name);
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(KLURVA_BINARY, {});
    QVERIFY(game.waitForStarted());
    const qint64 bound = 2 * (ordinaryStartMs + patience.display.count());
    QTRY_VERIFY_WITH_TIMEOUT(game.state() == QProcess::NotRunning, int(bound));
    ::unlink(QFile::encodeName(socket).constData());
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(game.readAllStandardError()),
            "klurva: waiting for the X display \"" + name
                    + "\" (DISPLAY) to answer.\n"
                      "klurva: the X display \""
                    + name + "\" (DISPLAY) does not answer.\n");
}

QTEST_MAIN(TestXHangingSession)
#include "test_x_hanging_session.moc"
