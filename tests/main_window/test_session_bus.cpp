// The check before the game starts: which X displays and buses it takes for silent, how long it
// gives them, and that it leaves nothing running. A bus taken for silent costs the player the
// screen reader; a silent one taken for alive costs the window.
#include "desktop/x11/start_check.h"
#include "support/bus_processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using start_check::Stage;
Q_DECLARE_METATYPE(Stage)

using namespace bus_processes;

namespace {

// A real session bus, as the desktop runs it; its line is its address.
std::unique_ptr<Server> realBus(const QString &address)
{
    return std::make_unique<Server>("dbus-daemon",
            QStringList{ "--session", "--nofork", "--nopidfile", "--address=" + address,
                    "--print-address=1" });
}

std::unique_ptr<Server> fakeBus(const QStringList &how)
{
    return std::make_unique<Server>(KLURVA_FAKE_BUS, how);
}

// A socket that takes connections (the kernel queues them) and never says a word, as an X
// server that is stopped does.
class SilentListener
{
public:
    explicit SilentListener(const QByteArray &path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        listening = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                && ::listen(fd, 8) == 0;
        if (listening)
            bound = path;
    }
    ~SilentListener()
    {
        ::close(fd);
        if (!bound.isEmpty())
            ::unlink(bound.constData());
    }
    int fd;
    bool listening = false;
    QByteArray bound;
};

// The processes whose command line holds that mark.
int processesMarked(const QByteArray &mark)
{
    int found = 0;
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        QFile commandLine("/proc/" + entry + "/cmdline");
        if (entry.toInt() > 0 && commandLine.open(QIODevice::ReadOnly)
                && commandLine.readAll().contains(mark))
            ++found;
    }
    return found;
}

// The children of a process, from /proc.
QList<qint64> childrenOf(qint64 pid)
{
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> found;
    if (children.open(QIODevice::ReadOnly))
        for (const QByteArray &child : children.readAll().split(' '))
            if (child.toLongLong() > 0)
                found.append(child.toLongLong());
    return found;
}

} // namespace

class TestSessionBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Without an address in the environment the library goes to the runtime folder's socket.
    void looksWhereTheLibraryWouldLook_data();
    void looksWhereTheLibraryWouldLook();
    // Each way a bus can keep Qt waiting is silent; a live bus and none at all are not, and
    // the check never waits much past its own bound for the buses.
    void tellsWhichBusIsSilent_data();
    void tellsWhichBusIsSilent();
    // An X display that takes the connection and never answers: told at its time, then
    // silent at its bound.
    void tellsOfASilentDisplayThenGivesUp();
    // A unixexec: bus runs as the check's own child; it ends with the check.
    void leavesNoProgramOfABusRunning();

private:
    QTemporaryDir folder;
    start_check::Patience patience;
};

void TestSessionBus::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY2(QFile::exists(KLURVA_FAKE_BUS), KLURVA_FAKE_BUS);
}

void TestSessionBus::looksWhereTheLibraryWouldLook_data()
{
    QTest::addColumn<QByteArray>("fromEnvironment"); // "-" for unset
    QTest::addColumn<bool>("socketInTheFolder");
    QTest::addColumn<QString>("address"); // %1: the runtime folder
    QTest::newRow("the environment's address")
            << QByteArray("unix:path=/tmp/b") << true << "unix:path=/tmp/b";
    QTest::newRow("the runtime folder's socket") << QByteArray("-") << true << "unix:path=%1/bus";
    QTest::newRow("empty address counts as none") << QByteArray("") << true << "unix:path=%1/bus";
    QTest::newRow("no socket in the folder") << QByteArray("-") << false << QString();
}

void TestSessionBus::looksWhereTheLibraryWouldLook()
{
    QFETCH(QByteArray, fromEnvironment);
    QFETCH(bool, socketInTheFolder);
    QFETCH(QString, address);
    QTemporaryDir runtime(folder.filePath("run XXXXXX"));
    QVERIFY(runtime.isValid());
    std::unique_ptr<SilentListener> socket;
    if (socketInTheFolder)
        socket = std::make_unique<SilentListener>(QFile::encodeName(runtime.filePath("bus")));
    const QByteArray runtimePath = QFile::encodeName(runtime.path());
    const std::string found = start_check::sessionBusAddress(
            fromEnvironment == "-" ? nullptr : fromEnvironment.constData(),
            runtimePath.constData());
    // The library's escape for a blank in the folder's name.
    QCOMPARE(QString::fromStdString(found), address.arg(runtime.path()).replace(' ', "%20"));
}

void TestSessionBus::tellsWhichBusIsSilent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Stage>("silent");
    QTest::newRow("real bus on a socket file") << "real" << Stage::Done;
    QTest::newRow("real bus on an abstract socket") << "real abstract" << Stage::Done;
    QTest::newRow("nothing there") << "missing" << Stage::Done;
    QTest::newRow("takes the connection, never answers") << "silent" << Stage::SessionBus;
    QTest::newRow("tcp, never answers") << "tcp" << Stage::SessionBus;
    QTest::newRow("missing entry, then a silent one") << "two entries" << Stage::SessionBus;
    QTest::newRow("unixexec: a program that never answers") << "unixexec" << Stage::SessionBus;
    QTest::newRow("answers the handshake once, then silence") << "auth once" << Stage::SessionBus;
    QTest::newRow("answers the handshake, never Hello") << "no hello" << Stage::SessionBus;
    QTest::newRow("AT_SPI_BUS_ADDRESS never answers")
            << "silent a11y address" << Stage::AccessibilityBus;
    QTest::newRow("the accessibility bus stopped") << "stopped a11y bus" << Stage::AccessibilityBus;
    QTest::newRow("the launcher stopped") << "stopped launcher" << Stage::AccessibilityAddress;
    QTest::newRow("a live accessibility bus") << "live a11y bus" << Stage::Done;
}

void TestSessionBus::tellsWhichBusIsSilent()
{
    QFETCH(QString, kind);
    QFETCH(Stage, silent);
    const QString path = folder.filePath("bus");
    start_check::Places places;
    places.sessionBus = ("unix:path=" + path).toStdString();
    std::unique_ptr<Server> bus, other;
    std::unique_ptr<Server> launcher;
    auto sessionBusRuns = [&] {
        bus = realBus("unix:path=" + path);
        return !bus->line.isEmpty();
    };
    if (kind == "real") {
        QVERIFY2(sessionBusRuns(), "dbus-daemon did not start (scripts/install-deps --tests)");
    } else if (kind == "real abstract") {
        bus = realBus("unix:abstract=" + path);
        QVERIFY(!bus->line.isEmpty());
        places.sessionBus = bus->line.toStdString();
    } else if (kind == "silent" || kind == "two entries") {
        bus = fakeBus({ "silent", "unix", path });
        if (kind == "two entries")
            places.sessionBus = ("unix:path=" + folder.filePath("none;") + bus->line).toStdString();
    } else if (kind == "tcp") {
        bus = fakeBus({ "silent", "tcp" });
        places.sessionBus = bus->line.toStdString();
    } else if (kind == "unixexec") {
        places.sessionBus = "unixexec:path=/bin/sleep,argv1=4242.25";
    } else if (kind == "auth once" || kind == "no hello") {
        bus = fakeBus({ kind == "no hello" ? "no-hello" : "auth-once", "unix", path });
    } else if (kind == "silent a11y address") {
        QVERIFY(sessionBusRuns());
        other = fakeBus({ "silent", "unix", folder.filePath("a11y") });
        places.accessibilityBus = other->line.toStdString();
    } else if (kind.contains("launcher") || kind.contains("a11y bus")) {
        QVERIFY(sessionBusRuns());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        launcher = accessibilityLauncher(environment, bus->line, folder.filePath("runtime"),
                { "--launch-immediately", "--a11y=1" });
        QTRY_VERIFY_WITH_TIMEOUT(ownsTheAccessibilityBus(*launcher, bus->line), 10000);
        QVERIFY(!accessibilityAddressOf(bus->line).isEmpty());
        const QList<qint64> ownBus = childrenOf(launcher->process.processId());
        QVERIFY(!ownBus.isEmpty());
        if (kind == "stopped a11y bus")
            for (qint64 pid : ownBus)
                ::kill(pid_t(pid), SIGSTOP);
        if (kind == "stopped launcher")
            ::kill(pid_t(launcher->process.processId()), SIGSTOP);
    }
    if (bus)
        QVERIFY2(!bus->line.isEmpty(), qPrintable(kind + ": the bus did not start"));

    int told = 0;
    QElapsedTimer clock;
    clock.start();
    const start_check::Outcome outcome =
            start_check::check(places, patience, [&](Stage) { ++told; });
    const qint64 took = clock.elapsed();
    if (launcher) {
        for (qint64 pid : childrenOf(launcher->process.processId()))
            ::kill(pid_t(pid), SIGKILL);
        ::kill(pid_t(launcher->process.processId()), SIGCONT);
    }
    QCOMPARE(outcome.silent, silent);
    // The buses' bound is the check's own; twice it leaves room for a busy machine, and a
    // check that waited on Qt's or the library's own 25 s, or ten times its own, fails.
    QVERIFY2(took < 2 * patience.buses.count(), qPrintable(QString::number(took) + " ms"));
    QCOMPARE(told, 0);
}

void TestSessionBus::tellsOfASilentDisplayThenGivesUp()
{
    // A display number that no server holds, on the socket an X client tries.
    int number = 7000 + int(::getpid() % 1000);
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    QDir().mkpath("/tmp/.X11-unix");
    SilentListener display(QFile::encodeName(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)));
    QVERIFY(display.listening);
    start_check::Places places;
    places.display = QStringLiteral(":%1").arg(number).toStdString();
    QList<Stage> told;
    QElapsedTimer clock;
    clock.start();
    const start_check::Outcome outcome = start_check::check(places, patience, [&](Stage stage) {
        told.append(stage);
        QVERIFY(clock.elapsed() >= patience.untilTold.count());
    });
    const qint64 took = clock.elapsed();
    QCOMPARE(outcome.silent, Stage::XDisplay);
    QCOMPARE(told, QList<Stage>{ Stage::XDisplay });
    QVERIFY2(took >= patience.display.count()
                    && took < patience.display.count() + patience.buses.count(),
            qPrintable(QString::number(took) + " ms"));
}

void TestSessionBus::leavesNoProgramOfABusRunning()
{
    const QByteArray mark = "4242.75";
    start_check::Places places;
    places.sessionBus = "unixexec:path=/bin/sleep,argv1=" + mark.toStdString();
    QCOMPARE(start_check::check(places, patience, [](Stage) {}).silent, Stage::SessionBus);
    // The group was ended before the check returned; the kernel may take a moment to reap.
    QTRY_COMPARE_WITH_TIMEOUT(processesMarked(mark), 0, 2000);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "test_session_bus.moc"
