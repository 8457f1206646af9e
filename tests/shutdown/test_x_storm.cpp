// Storms: thousands of presses and key strokes, as fast as the X server takes them, must
// leave the game responsive and within its invariants.
#include "x_tools.h"

#include "invariants.h"
#include "main_window/frmKlurva.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

using namespace x_tools;

class TestStorm : public QObject
{
    Q_OBJECT

private slots:
    // A burst of input must not crash, hang or bend the game's rules, at any moment.
    void stormOfPressesAndKeysKeepsTheGameSound();
};

namespace {

// A script for xdotool: presses with every button anywhere over the board and its controls,
// with the keys the game knows and some it doesn't, no pause between any two.
QByteArray stormScript(int actions, quint32 seed)
{
    QRandomGenerator random(seed);
    const QPoint origin = mainClientOrigin();
    const char *const keys[] = { "F1", "F2", "F3", "F4", "F5", "Tab", "space", "Return", "a",
        "F6" };
    QByteArray script;
    for (int i = 0; i < actions; ++i) {
        const int roll = random.bounded(100);
        if (roll < 75) {
            // Mostly the top frame, where the buttons and palette are, and the first rows.
            const int x = origin.x() + random.bounded(653);
            const int y = origin.y() + (roll < 40 ? random.bounded(80) : random.bounded(380));
            script += QByteArray("mousemove ") + QByteArray::number(x) + ' ' + QByteArray::number(y)
                    + " click --delay 0 " + QByteArray::number(1 + random.bounded(3)) + '\n';
        } else {
            script += QByteArray("key --delay 0 ") + keys[random.bounded(int(std::size(keys)))]
                    + '\n';
        }
    }
    return script;
}

// Waits while the scramble keeps ticking, as long as its own timer allows for each tick.
bool scrambleEnds(frmKlurva &form)
{
    const int mostForATick = ScrambleTimer::HoldLimitMs + ScrambleTimer::IntervalMs;
    while (form.Timer1.isEnabled()) {
        const int tick = form.state().scrambleTicks;
        const auto movedOn = [&] {
            return !form.Timer1.isEnabled() || form.state().scrambleTicks != tick;
        };
        if (!waitUntil(movedOn, mostForATick))
            return false;
    }
    return true;
}

} // namespace

void TestStorm::stormOfPressesAndKeysKeepsTheGameSound()
{
    QApplication::setQuitOnLastWindowClosed(false);
    frmKlurva form;
    form.showCentred();
    // Time enough for a machine busy with other builds; the waits are no bounds.
    QVERIFY(QTest::qWaitForWindowExposed(&form, 30000));
    QVERIFY(waitUntil([] { return !visibleWindows("Klurva av Snurrebo").isEmpty(); }, 30000));

    // Counts what reaches the game, to know the storm really blew.
    struct Counter : QObject
    {
        long count = 0, keys = 0;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            // Once per press, as the window receives it, before Qt hands it to a widget.
            if (object->isWindowType()) {
                count += event->type() == QEvent::MouseButtonPress
                        || event->type() == QEvent::MouseButtonDblClick;
                keys += event->type() == QEvent::KeyPress;
            }
            return false;
        }
    } presses;
    qApp->installEventFilter(&presses);

    // Checked all through the storm, between any two events the game answers.
    std::optional<std::string> broken;
    long checks = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ++checks;
        if (!broken)
            broken = monkey::brokenInvariant(form);
    });
    watch.start(5);

    QTemporaryFile script;
    QVERIFY(script.open());
    script.write(stormScript(3000, 20261222));
    script.close();
    QProcess storm;
    storm.start("xdotool", { script.fileName() });
    QVERIFY(storm.waitForStarted());
    QVERIFY(waitUntil([&] { return storm.state() == QProcess::NotRunning; }, 120000));
    QCOMPARE(storm.exitCode(), 0);
    // xdotool is done once the server has queued the storm; a busy game may still be reading
    // it. Of some 2250 clicks, 2000 or so reach the game, but fewer when the window manager
    // takes some for itself (a press on the secret-row window's frame as it comes and goes):
    // a few hundred are proof enough that the storm did not miss the window.
    const bool blew = waitUntil([&] { return presses.count > 300 && presses.keys > 300; }, 30000);
    watch.stop();
    QVERIFY2(!broken, broken ? broken->c_str() : "");
    QVERIFY(checks > 10);
    if (auto end = monkey::brokenInvariant(form))
        QFAIL(end->c_str());

    QVERIFY2(blew,
            qPrintable(QString("%1 presses and %2 keys reached the game")
                               .arg(presses.count)
                               .arg(presses.keys)));

    // A scramble the storm started runs to its end: each tick within an interval of the last,
    // or within the hold's limit while it waits for its window. One that stops ticking for
    // longer has stopped for good.
    QVERIFY2(scrambleEnds(form),
            qPrintable(QString("the scramble stopped at tick %1")
                               .arg(int(form.state().scrambleTicks))));
    // Still answering: "Visa mej raden" ends whatever game the storm left, at once.
    if (frmHjälp *secret = form.secretRowWindow())
        secret->hide();
    QVERIFY(waitUntil([&] { return QApplication::activeWindow() == &form; }, 1000)
            || (form.activateWindow(), true));
    QTest::qWait(100);
    clickAt(mainClientOrigin() + RevealLabel);
    QVERIFY(waitUntil(
            [&] { return form.secretRowWindow() && form.secretRowWindow()->isVisible(); }, 1000));
    QCOMPARE(form.state().playing, False);
    QVERIFY(form.comStart->isEnabled());
}

QTEST_MAIN(TestStorm)
#include "test_x_storm.moc"
