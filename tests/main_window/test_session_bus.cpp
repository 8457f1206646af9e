// The look at the session bus before the game starts: which socket it goes to, and which
// buses it takes for silent. A bus taken for silent costs the player the screen reader; a
// silent bus taken for alive costs the window.
#include "desktop/x11/session_bus.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

Q_DECLARE_METATYPE(std::optional<UnixSocketName>)
Q_DECLARE_METATYPE(BusAnswer)

namespace {

// A socket that takes connections (the kernel queues them) and never says a word.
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
    }
    ~SilentListener() { ::close(fd); }
    int fd;
    bool listening = false;
};

// A real session bus, as the desktop runs it, on that address.
class RealBus
{
public:
    explicit RealBus(const QString &address)
    {
        daemon.start("dbus-daemon",
                { "--session", "--nofork", "--nopidfile", "--address=" + address,
                        "--print-address=1" });
        // The address comes once the bus takes connections.
        ready = daemon.waitForReadyRead(10000);
    }
    ~RealBus()
    {
        daemon.kill();
        daemon.waitForFinished();
    }
    QProcess daemon;
    bool ready = false;
};

} // namespace

class TestSessionBus : public QObject
{
    Q_OBJECT

private slots:
    // The D-Bus library goes to the first entry of the address: probing another would judge
    // a bus the game never uses.
    void findsTheSocketOfTheFirstEntry_data();
    void findsTheSocketOfTheFirstEntry();
    // Without an address in the environment the library goes to the runtime folder's socket.
    void looksWhereTheLibraryWouldLook_data();
    void looksWhereTheLibraryWouldLook();
    // Only a bus that takes the connection and then says nothing is silent; one that is not
    // there at all fails the library at once and needs nothing from the game.
    void tellsASilentBusFromALiveOneAndFromNone_data();
    void tellsASilentBusFromALiveOneAndFromNone();
};

void TestSessionBus::findsTheSocketOfTheFirstEntry_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<std::optional<UnixSocketName>>("socket");
    using Name = std::optional<UnixSocketName>;
    QTest::newRow("systemd's user bus")
            << "unix:path=/run/user/1000/bus" << Name(UnixSocketName{ "/run/user/1000/bus" });
    QTest::newRow("abstract socket with its guid")
            << "unix:abstract=/tmp/dbus-x1Yz,guid=0123456789abcdef"
            << Name(UnixSocketName{ "/tmp/dbus-x1Yz", true });
    QTest::newRow("guid before the path")
            << "unix:guid=0123,path=/tmp/bus" << Name(UnixSocketName{ "/tmp/bus" });
    QTest::newRow("escaped blank in the path")
            << "unix:path=/tmp/my%20bus" << Name(UnixSocketName{ "/tmp/my bus" });
    QTest::newRow("unix first, tcp after") << "unix:path=/tmp/bus;tcp:host=localhost,port=4000"
                                           << Name(UnixSocketName{ "/tmp/bus" });
    QTest::newRow("tcp first") << "tcp:host=localhost,port=4000;unix:path=/tmp/bus" << Name();
    QTest::newRow("a server's address, not a client's") << "unix:tmpdir=/tmp" << Name();
    QTest::newRow("disabled") << "disabled:" << Name();
    QTest::newRow("empty") << "" << Name();
}

void TestSessionBus::findsTheSocketOfTheFirstEntry()
{
    QFETCH(QString, address);
    QFETCH(std::optional<UnixSocketName>, socket);
    const std::optional<UnixSocketName> found = unixSocketOf(address.toStdString());
    QCOMPARE(found.has_value(), socket.has_value());
    if (found) {
        QCOMPARE(QString::fromStdString(found->name), QString::fromStdString(socket->name));
        QCOMPARE(found->abstract, socket->abstract);
    }
}

void TestSessionBus::looksWhereTheLibraryWouldLook_data()
{
    QTest::addColumn<QByteArray>("fromEnvironment"); // "-" for unset
    QTest::addColumn<QByteArray>("runtimeFolder"); // "-" for unset
    QTest::addColumn<QString>("address");
    QTest::newRow("the environment's address")
            << QByteArray("unix:path=/tmp/b") << QByteArray("/run/user/1000") << "unix:path=/tmp/b";
    QTest::newRow("the runtime folder's socket")
            << QByteArray("-") << QByteArray("/run/user/1000") << "unix:path=/run/user/1000/bus";
    QTest::newRow("empty address counts as none")
            << QByteArray("") << QByteArray("/run/user/7") << "unix:path=/run/user/7/bus";
    QTest::newRow("neither") << QByteArray("-") << QByteArray("-") << QString();
}

void TestSessionBus::looksWhereTheLibraryWouldLook()
{
    QFETCH(QByteArray, fromEnvironment);
    QFETCH(QByteArray, runtimeFolder);
    QFETCH(QString, address);
    auto unsetIfDash = [](const QByteArray &v) { return v == "-" ? nullptr : v.constData(); };
    QCOMPARE(QString::fromStdString(
                     sessionBusAddress(unsetIfDash(fromEnvironment), unsetIfDash(runtimeFolder))),
            address);
}

void TestSessionBus::tellsASilentBusFromALiveOneAndFromNone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<BusAnswer>("answer");
    QTest::newRow("real bus on a socket file") << "real" << BusAnswer::Answers;
    QTest::newRow("real bus on an abstract socket") << "real abstract" << BusAnswer::Answers;
    QTest::newRow("takes the connection, never answers") << "silent" << BusAnswer::Silent;
    QTest::newRow("nothing there") << "missing" << BusAnswer::Unreachable;
    QTest::newRow("a plain file") << "file" << BusAnswer::Unreachable;
    QTest::newRow("tcp") << "tcp" << BusAnswer::NotProbed;
}

void TestSessionBus::tellsASilentBusFromALiveOneAndFromNone()
{
    QFETCH(QString, kind);
    QFETCH(BusAnswer, answer);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("bus");
    QString address = "unix:path=" + path;
    std::unique_ptr<RealBus> bus;
    std::unique_ptr<SilentListener> silent;
    if (kind == "real") {
        bus = std::make_unique<RealBus>(address);
        QVERIFY2(bus->ready, "dbus-daemon did not start (scripts/install-deps --tests)");
    } else if (kind == "real abstract") {
        address = "unix:abstract=" + path;
        bus = std::make_unique<RealBus>(address);
        QVERIFY2(bus->ready, "dbus-daemon did not start (scripts/install-deps --tests)");
    } else if (kind == "silent") {
        silent = std::make_unique<SilentListener>(path.toLocal8Bit());
        QVERIFY(silent->listening);
    } else if (kind == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == "tcp") {
        address = "tcp:host=localhost,port=1";
    }
    QCOMPARE(probeBus(address.toStdString(), std::chrono::milliseconds(500)), answer);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "test_session_bus.moc"
