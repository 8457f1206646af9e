// Processes the start-up tests run beside the game: a bus or a server that the test starts and
// ends, and the question a screen reader's bridge asks of the session bus.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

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

} // namespace bus_processes
