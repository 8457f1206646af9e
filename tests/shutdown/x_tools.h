// Small helpers for driving a real X session from a test: the X tools run as processes.
#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTest>

namespace x_tools {

// Runs a tool and returns its standard output, trimmed.
inline QString run(const QString &program, const QStringList &arguments, int timeoutMs = 5000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The X ids of the mapped windows whose title contains the text.
inline QStringList visibleWindows(const QString &title)
{
    const QString out = run("xdotool", { "search", "--onlyvisible", "--name", title });
    return out.isEmpty() ? QStringList() : out.split('\n');
}

// Clicks at a point of the screen, with no pause after it.
inline void clickAt(QPoint screen, int button = 1)
{
    run("xdotool",
            { "mousemove", QString::number(screen.x()), QString::number(screen.y()), "click",
                    "--delay", "0", QString::number(button) });
}

// Asks the window manager to close the first window whose title contains the text, as its
// close box would.
inline void closeWindow(const QString &title)
{
    run("wmctrl", { "-c", title });
}

// The main window's client area as the server has it, in device pixels, and whether it is on
// the screen; a rect of -1s when there is no such window.
struct ServerClient
{
    QRect rect;
    bool viewable = false;
};
inline ServerClient mainClientOnServer()
{
    const QString info = run("xwininfo", { "-name", " Klurva av Snurrebo" });
    const auto number = [&info](const char *label) {
        const QRegularExpression re(QString("%1:\\s+(-?\\d+)").arg(label));
        const QRegularExpressionMatch match = re.match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return { QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                     number("Width"), number("Height")),
        info.contains("IsViewable") };
}

// The top-left corner of the main window's client area, as the server has it. The game
// centres the window on the screen, but the window manager has the last word.
inline QPoint mainClientOrigin()
{
    const QPoint origin = mainClientOnServer().rect.topLeft();
    if (origin.x() >= 0 && origin.y() >= 0)
        return origin;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Halves rounded down each, as QStyle::alignedRect takes them.
    return { screen.width() / 2 - 653 / 2, screen.height() / 2 - 380 / 2 };
}

// Waits, answering events, until the condition holds or the time is up.
template <typename Condition> bool waitUntil(Condition condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Places of the controls the tests press, within the main window's client area.
inline const QPoint StartButton{ 261, 30 };
inline const QPoint RevealLabel{ 522, 42 };
inline const QPoint BoardBackground{ 20, 370 };

} // namespace x_tools
