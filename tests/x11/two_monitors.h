// Two monitors side by side, and the game in a process of its own on them.
#pragma once

#include "x11/x_probe.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace two_monitors {

using x_probe::XWindow;

inline const QSize MainClient(653, 380);
inline const QSize SecretClient(203, 64);
inline const QString MainTitle = QStringLiteral(" Klurva av Snurrebo");
inline const QString SecretTitle = QStringLiteral("Den hemliga raden");

// Of unlike sizes (as the X tests split their screen, and as wayland-session lays out its
// virtual monitors), and neither centred on the whole, so that a window centred on the wrong
// one, or on both together, stands elsewhere.
inline const QRect Monitors[3] = { {}, { 0, 0, 1280, 1024 }, { 1280, 0, 1024, 768 } };

// A command-line tool run to its end: true if it ended by itself with status 0.
inline bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(program, arguments);
    return tool.waitForFinished(5000) && tool.exitStatus() == QProcess::NormalExit
            && tool.exitCode() == 0;
}

// What xrandr --setmonitor takes: width/mm x height/mm + x + y, at 96 dots per inch.
inline QString monitorGeometry(const QRect &m)
{
    return QStringLiteral("%1/%2x%3/%4+%5+%6")
            .arg(m.width())
            .arg(qRound(m.width() * 25.4 / 96))
            .arg(m.height())
            .arg(qRound(m.height() * 25.4 / 96))
            .arg(m.x())
            .arg(m.y());
}

// Where the client area of that size stands centred on the monitor: halves rounded down
// each, as QStyle::alignedRect takes them.
inline QPoint centredOn(int monitor, QSize size)
{
    const QRect m = Monitors[monitor];
    return m.topLeft()
            + QPoint(m.width() / 2 - size.width() / 2, m.height() / 2 - size.height() / 2);
}

// The game in its own process, ended with the test row whatever its outcome.
struct Game
{
    QProcess process;
    Game()
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(KLURVA_BINARY, {});
    }
    ~Game() { x_probe::endGame(process); }

    XWindow waitForBoard() { return x_probe::waitForWindow(process.processId(), MainTitle, 10000); }

    // "Start" from the keyboard, so that the pointer stays where it was: the secret-row window
    // it brings, or 0 with the reason.
    XWindow startFromTheKeyboard(XWindow board, QString *why)
    {
        QElapsedTimer waited;
        waited.start();
        if (!x_probe::activate(board)) {
            *why = "xdotool failed";
            return 0;
        }
        while (x_probe::activeWindow() != board && waited.elapsed() < 2000)
            QTest::qWait(10);
        if (x_probe::activeWindow() != board) {
            *why = "the board never became active";
            return 0;
        }
        if (!x_probe::pressKeys({ "space" })) {
            *why = "xdotool failed";
            return 0;
        }
        // The scramble's first tick shows the row; a loaded machine may take a while to
        // get there, and a row that never comes still fails.
        *why = "no secret-row window after Start";
        return x_probe::waitForWindow(process.processId(), SecretTitle, 10000);
    }
};

// Where the window's client area stands once the window manager has done with it: as the
// frame is mapped round a new window, its client may stand at the frame's corner for a
// moment before the window manager moves it inside. The last place read, if it never
// reaches the one wanted.
inline QPoint placeOnceSettled(x_probe::XWindow window, QPoint wanted)
{
    QElapsedTimer waited;
    waited.start();
    QPoint at = x_probe::clientRect(window).topLeft();
    while (at != wanted && waited.elapsed() < 2000) {
        QTest::qWait(5);
        at = x_probe::clientRect(window).topLeft();
    }
    return at;
}

} // namespace two_monitors
