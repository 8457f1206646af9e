// A platform's own notice for screen readers takes a line in the voices' place: every line goes
// to it with its window, and a line it takes leaves the voices as they were.
#include "speech/spoken_line.h"
#include "support/live_objects.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

namespace {

QList<QPair<QWidget *, QString>> heard;
bool sinkTakesIt = false;

bool recordingSink(QWidget *window, const QString &text)
{
    heard << qMakePair(window, text);
    return sinkTakesIt;
}

QStringList voicesNames(const QWidget &window)
{
    QStringList names;
    for (QObject *child : window.children()) {
        if (isSpokenLineVoice(child))
            names << QAccessible::queryAccessibleInterface(child)->text(QAccessible::Name);
    }
    return names;
}

} // namespace

class TestSpokenLineSink : public QObject
{
    Q_OBJECT

private slots:
    void init() { heard.clear(); }
    void cleanup() { SpokenLine::setSink(nullptr); }
    void everyLineReachesTheSinkWithItsWindow_data();
    void everyLineReachesTheSinkWithItsWindow();
    void aWaitingLineReachesItOnceTheWindowIsActive();
    void aWaitingLineLeavesNothingOnceSaid();
};

void TestSpokenLineSink::everyLineReachesTheSinkWithItsWindow_data()
{
    QTest::addColumn<bool>("takes");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("heardTimes");
    QTest::newRow("taken") << true << "röd vald" << 2;
    QTest::newRow("declined") << false << "Rad 1 öppen." << 2;
    QTest::newRow("nothing to say") << true << "" << 0;
}

void TestSpokenLineSink::everyLineReachesTheSinkWithItsWindow()
{
    QFETCH(bool, takes);
    QFETCH(QString, line);
    QFETCH(int, heardTimes);
    QWidget window;
    SpokenLine spoken(&window);
    sinkTakesIt = takes;
    SpokenLine::setSink(recordingSink);

    spoken.say(line);
    spoken.say(line); // twice in a row: two answers, both spoken

    QCOMPARE(heard.size(), heardTimes);
    for (const auto &[sinkWindow, text] : std::as_const(heard)) {
        QCOMPARE(sinkWindow, &window);
        QCOMPARE(text, line);
    }
    if (takes) // a line the sink spoke is not left in a voice for a review to find
        QCOMPARE(voicesNames(window), QStringList({ QString(), QString() }));
}

void TestSpokenLineSink::aWaitingLineReachesItOnceTheWindowIsActive()
{
    QWidget window;
    SpokenLine spoken(&window);
    sinkTakesIt = true;
    SpokenLine::setSink(recordingSink);

    spoken.sayWhenActive(&window, "Raden var röd, röd, gul, grön.");
    QCOMPARE(heard.size(), 0); // the window's own name comes first
    window.show();
    window.activateWindow();
    QTRY_COMPARE(heard.size(), 1);
    QCOMPARE(heard.first().first, &window);
    QCOMPARE(heard.first().second, QStringLiteral("Raden var röd, röd, gul, grön."));
    QTest::qWait(200);
    QCOMPARE(heard.size(), 1); // and once only
}

void TestSpokenLineSink::aWaitingLineLeavesNothingOnceSaid()
{
#ifdef QT_STATIC
    QSKIP("a static Qt keeps its hooks on the objects' lives to itself");
#else
    QWidget window;
    SpokenLine spoken(&window);
    sinkTakesIt = true;
    SpokenLine::setSink(recordingSink);
    // Both shown, the other one active: the line has to wait for its window.
    QWidget other;
    for (QWidget *shown : { &window, &other }) {
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow() && !window.isActiveWindow());

    const LiveObjects liveObjects;
    spoken.sayWhenActive(&window, "Rad 1 öppen.");
    window.activateWindow();
    QTRY_COMPARE(heard.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Nor a timer for the wait that was no longer needed: left to its time, it would outlive
    // the line, and on Windows take a thread of its own into the program's end.
    QCOMPARE(liveObjects.count(), 0);
#endif
}

QTEST_MAIN(TestSpokenLineSink)
#include "test_spoken_line_sink.moc"
