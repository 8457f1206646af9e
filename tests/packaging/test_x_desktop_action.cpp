// The installed desktop entry's action "Spela med märken", launched the way a desktop's
// launcher does it (GLib's Gio.DesktopAppInfo.launch_action, through python3-gi), starts the
// game with the marks on: its palette balls show their marks on the screen from the first.
#include "main_window/frmKlurva.h"
#include "pictures/pictures.h"
#include "x11/x_probe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace x_probe;

namespace {

// What a desktop runs: the entry's action, by its id. It prints the action's name first.
constexpr char Launcher[] = R"(
import sys
import gi
gi.require_version('Gio', '2.0')
from gi.repository import Gio
info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
if info is None or 'marks' not in info.list_actions():
    sys.exit('no action marks in ' + sys.argv[1])
print(info.get_action_name('marks'))
info.launch_action('marks', None)
)";

// The installed entry, its program's path moved to where the test install put it: the one
// change that lets the entry run from the install's scratch root.
QString entryInRoot(const QTemporaryDir &folder)
{
    QFile installed(KLURVA_DESKTOP_ENTRY);
    if (!installed.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = installed.readAll();
    text.replace("Exec=" KLURVA_PROGRAM, "Exec=" KLURVA_INSTALL_ROOT KLURVA_PROGRAM);
    const QString path = folder.filePath("se.klurva.Klurva.desktop");
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size())
        return {};
    return path;
}

template <typename Condition> bool waitUntil(Condition condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

XWindow gameWindow()
{
    for (const XWindow w : managedWindows())
        if (title(w) == " Klurva av Snurrebo")
            return w;
    return 0;
}

} // namespace

class TestXDesktopAction : public QObject
{
    Q_OBJECT

private slots:
    void actionStartsTheGameWithoutTheMarks();
};

void TestXDesktopAction::actionStartsTheGameWithoutTheMarks()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString entry = entryInRoot(folder);
    QVERIFY2(!entry.isEmpty(), KLURVA_DESKTOP_ENTRY);
    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANGUAGE", "sv");
    launcher.setProcessEnvironment(environment);
    launcher.start("/usr/bin/python3", { "-c", Launcher, entry });
    QVERIFY(launcher.waitForFinished(20000));
    QVERIFY2(launcher.exitCode() == 0, launcher.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(launcher.readAllStandardOutput()).trimmed(),
            QString("Spela med märken"));

    XWindow w = 0;
    QVERIFY2(waitUntil([&] { return (w = gameWindow()) != 0 && isViewable(w); }, 20000),
            "the action opened no window of the game");
    const QList<long> pid = cardinalProperty(w, "_NET_WM_PID");
    // Where the palette balls stand in the window, from the game's own layout.
    frmKlurva layout;
    QString fault;
    const bool marked = waitUntil(
            [&] {
                const QPoint client = clientRect(w).topLeft();
                for (int c = 1; c <= 5; ++c) {
                    const QWidget *ball = layout.imgPlopp[c];
                    const QRect rect(client + ball->mapTo(&layout, QPoint(0, 0)), ball->size());
                    const QImage seen = screenPixels(rect).convertToFormat(QImage::Format_RGB32);
                    if (seen.isNull())
                        return false;
                    QImage expected(seen.size(), QImage::Format_RGB32);
                    expected.fill(seen.pixel(0, 0)); // the picture's corner shows the ground
                    QPainter painter(&expected);
                    painter.drawImage(0, 0, markedBall(colourBall(c), c));
                    painter.end();
                    if (seen != expected) {
                        fault = QStringLiteral("palette ball %1 shows no mark").arg(c);
                        return false;
                    }
                }
                return true;
            },
            5000);
    if (!pid.isEmpty())
        ::kill(pid.first(), SIGTERM);
    QVERIFY2(marked, qPrintable(fault));
    QVERIFY(!pid.isEmpty());
}

QTEST_MAIN(TestXDesktopAction)
#include "test_x_desktop_action.moc"
