// The real game started in a desktop session whose session bus or session manager takes a
// connection and never answers: the window opens all the same, the player is told on one line
// why a screen reader may not reach it, and the game registers with no session manager.
#include "x11/x_probe.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace x_probe;

namespace {

const QString MainTitle = QStringLiteral(" Klurva av Snurrebo");
const QString BusLine = QStringLiteral(
        "klurva: the session bus does not answer; starting without it, so screen readers may "
        "not reach the game.\n");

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

private:
    QTemporaryDir folder;
};

void TestXHangingSession::initTestCase()
{
    QVERIFY2(QFileInfo::exists(KLURVA_BINARY), KLURVA_BINARY);
    QVERIFY(folder.isValid());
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

QTEST_MAIN(TestXHangingSession)
#include "test_x_hanging_session.moc"
