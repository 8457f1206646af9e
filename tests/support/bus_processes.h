// Processes the start-up tests run beside the game: a bus or a server that the test starts and
// ends, and the question a screen reader's bridge asks of the session bus.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace bus_processes {

// A process the test starts and ends, that prints one line once it is ready, or none.
class Server
{
public:
    Server(const QString &program, const QStringList &arguments,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
            bool printsALine = true)
    {
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (printsALine && process.waitForReadyRead(10000))
            line = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~Server()
    {
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
    QString line;
};

// The accessibility bus's address as the session bus gives it; empty while nobody answers.
inline QString accessibilityAddressOf(const QString &sessionBus)
{
    QProcess ask;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionBus);
    ask.setProcessEnvironment(environment);
    ask.start("dbus-send",
            { "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress" });
    ask.waitForFinished(10000);
    return QString::fromLocal8Bit(ask.readAllStandardOutput()).trimmed();
}

// Whether that launcher owns the accessibility bus's name on the session bus. Asked before the
// bus's address: asked while nobody owns the name, the session bus would start a launcher of
// its own (its service files name one), whose bus is not the one this test watches.
inline bool ownsTheAccessibilityBus(const Server &launcher, const QString &sessionBus)
{
    QProcess ask;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionBus);
    ask.setProcessEnvironment(environment);
    ask.start("dbus-send",
            { "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
                    "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                    "string:org.a11y.Bus" });
    ask.waitForFinished(10000);
    const QList<QByteArray> words = ask.readAllStandardOutput().simplified().split(' ');
    return !words.isEmpty() && words.last().toLongLong() == launcher.process.processId();
}

// at-spi-bus-launcher on that session bus, its own bus's socket in the given folder. Left to
// itself the launcher puts the socket at one path per user, and another launcher started
// meanwhile (a screen-reader test beside this one) takes that path over, so that the bus this
// test stops is no longer the bus its address names.
inline std::unique_ptr<Server> accessibilityLauncher(QProcessEnvironment environment,
        const QString &sessionBus, const QString &ownFolder, const QStringList &arguments)
{
    QDir().mkpath(ownFolder);
    QFile::setPermissions(ownFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionBus);
    environment.insert("XDG_RUNTIME_DIR", ownFolder);
    return std::make_unique<Server>(
            "/usr/libexec/at-spi-bus-launcher", arguments, environment, false);
}

} // namespace bus_processes
