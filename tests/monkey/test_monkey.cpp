// A short monkey: tens of thousands of random events through the real widgets, every
// invariant checked after each one.
#include "monkey.h"

#include <QTest>

using namespace monkey;

class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    // Any sequence of presses, keys and ticks must leave the game within its invariants.
    void randomWalkKeepsEveryInvariant_data();
    void randomWalkKeepsEveryInvariant();
    // Walks that never win nor reach row 12 would leave those paths untried.
    void walksReachWinsAndTheLastRow();
    // A failure is only useful to a developer once cut down to the events that matter.
    void shrinkerFindsAShortWalk();
    // The walk is only useful if a seed replays the same events.
    void walkIsReproducibleFromItsSeed();
};

namespace {

constexpr int EventsPerWalk = 10000;

} // namespace

void TestMonkey::randomWalkKeepsEveryInvariant_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("events");
    const int events = qEnvironmentVariableIntValue("KLURVA_MONKEY_EVENTS") > 0
            ? qEnvironmentVariableIntValue("KLURVA_MONKEY_EVENTS")
            : EventsPerWalk;
    for (quint64 seed : { 1ULL, 2ULL, 3ULL, 20261222ULL, 0xdecafULL })
        QTest::addRow("seed %llu", seed) << seed << events;
}

void TestMonkey::randomWalkKeepsEveryInvariant()
{
    QFETCH(quint64, seed);
    QFETCH(int, events);
    Coverage coverage;
    const std::optional<Failure> failure = run(seed, events, {}, &coverage);
    QVERIFY2(!failure, failure ? report(*failure).c_str() : "");
    qInfo("games %ld, rows scored %ld, wins %ld, last row reached %d", coverage.games,
            coverage.rowsScored, coverage.wins, coverage.lastRow);
}

void TestMonkey::walksReachWinsAndTheLastRow()
{
    // Walks of their own, so that the check stands whether or not other tests ran before it.
    Coverage reached;
    for (quint64 seed : { 1ULL, 2ULL, 3ULL }) {
        Coverage coverage;
        const std::optional<Failure> failure = run(seed, EventsPerWalk, {}, &coverage);
        QVERIFY2(!failure, failure ? report(*failure).c_str() : "");
        reached.games += coverage.games;
        reached.rowsScored += coverage.rowsScored;
        reached.wins += coverage.wins;
        reached.lastRow = std::max(reached.lastRow, coverage.lastRow);
    }
    qInfo("games %ld, rows scored %ld, wins %ld, last row reached %d", reached.games,
            reached.rowsScored, reached.wins, reached.lastRow);
    QVERIFY(reached.games > 50);
    QVERIFY(reached.rowsScored > 100);
    QVERIFY(reached.wins > 0);
    QCOMPARE(reached.lastRow, 12);
}

void TestMonkey::shrinkerFindsAShortWalk()
{
    // A deliberately strict rule: four balls in a row count as a failure. The shortest walk
    // that breaks it needs a picked colour and four presses on holes, a handful of events.
    const ExtraCheck noFullRow = [](const frmKlurva &form) -> std::optional<std::string> {
        if (form.state().pegsPlaced == 4)
            return "four balls placed";
        return std::nullopt;
    };
    const std::optional<Failure> failure = run(5, 20000, noFullRow);
    QVERIFY(failure);
    QCOMPARE(failure->what, std::string("four balls placed"));
    QVERIFY2(failure->events.size() <= 12, report(*failure).c_str());
    QVERIFY(failure->events.size() >= 5);
    QVERIFY(replay(5, failure->events, noFullRow));
    QVERIFY(report(*failure).find("Kind::Click") != std::string::npos);
}

void TestMonkey::walkIsReproducibleFromItsSeed()
{
    auto walkOnce = [] {
        Walk walk(99);
        std::string trace;
        for (int i = 0; i < 2000; ++i) {
            const Event event = walk.randomEvent();
            walk.send(event);
            const GameState &s = walk.board().state();
            trace += describe(event) + char('0' + s.rowBase / 4) + char('0' + s.pickedColour)
                    + char('0' + s.pegsPlaced);
        }
        return std::make_pair(trace, walk.board().state().secret);
    };
    const auto first = walkOnce();
    const auto second = walkOnce();
    QVERIFY(first.first == second.first);
    QCOMPARE(first.second, second.second);
}

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
