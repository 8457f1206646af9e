// The key pegs "OK" draws beside a row, read back from the real window.
#include "flow_helpers.h"

#include <QTest>

using namespace form_driver;
using namespace game_flow;

namespace {

std::vector<int> toVector(const QList<int> &colours)
{
    return { colours.begin(), colours.end() };
}

} // namespace

class TestScoringPegs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { form_driver::quietOffscreenRaise(); }
    // The pegs are the player's only clue: a wrong count or order misleads every later guess.
    // The row is scored in row 1 and again further down, where the spots are other spots.
    void pegsShowBlacksThenWhitesThenRings_data();
    void pegsShowBlacksThenWhitesThenRings();
    // The scoring rearranges the guess while it counts; the row must still show it as placed.
    void scoredRowKeepsItsBallsAsPlaced_data();
    void scoredRowKeepsItsBallsAsPlaced();
    // The last row is scored again and again; each score must replace the one before whole.
    void lastRowScoredAgainShowsNoStalePegs();
};

void TestScoringPegs::pegsShowBlacksThenWhitesThenRings_data()
{
    QTest::addColumn<QList<int>>("secret");
    QTest::addColumn<QList<int>>("guess");
    QTest::addColumn<QList<int>>("pegs"); // 2 black, 1 white, 0 no-hit ring, spots 1 to 4
    QTest::addColumn<int>("row");
    struct Case
    {
        const char *name;
        QList<int> secret, guess, pegs;
    };
    const Case cases[] = {
        { "worked example", { Red, Red, Blue, Yellow }, { Red, Blue, Red, Red }, { 2, 1, 1, 0 } },
        { "no colour shared", { Red, Red, Red, Red }, { Blue, Blue, Yellow, Green },
                { 0, 0, 0, 0 } },
        { "four whites", { Red, Blue, Yellow, Green }, { Blue, Red, Green, Yellow },
                { 1, 1, 1, 1 } },
        { "four whites from pairs", { Red, Red, Blue, Blue }, { Blue, Blue, Red, Red },
                { 1, 1, 1, 1 } },
        { "two blacks two whites", { Red, Blue, Yellow, Green }, { Red, Blue, Green, Yellow },
                { 2, 2, 1, 1 } },
        { "three blacks", { Red, Red, Red, Blue }, { Red, Red, Red, Yellow }, { 2, 2, 2, 0 } },
        { "one white at the end", { Red, Blue, Yellow, Green }, { Orange, Orange, Orange, Red },
                { 1, 0, 0, 0 } },
        { "one black at the end", { Red, Blue, Yellow, Green }, { Orange, Orange, Orange, Green },
                { 2, 0, 0, 0 } },
        { "guess repeats a colour the secret has once", { Red, Blue, Yellow, Green },
                { Red, Red, Red, Red }, { 2, 0, 0, 0 } },
        { "secret repeats a colour the guess has once", { Orange, Orange, Orange, Blue },
                { Blue, Orange, Green, Green }, { 2, 1, 0, 0 } },
        { "white and black share a colour", { Red, Red, Blue, Yellow },
                { Yellow, Red, Red, Orange }, { 2, 1, 1, 0 } },
        { "three whites and a miss", { Green, Orange, Yellow, Blue }, { Orange, Green, Blue, Red },
                { 1, 1, 1, 0 } },
    };
    for (const Case &c : cases) {
        for (int row : { 1, 7 })
            QTest::addRow("%s, row %d", c.name, row) << c.secret << c.guess << c.pegs << row;
    }
}

void TestScoringPegs::pegsShowBlacksThenWhitesThenRings()
{
    QFETCH(QList<int>, secret);
    QFETCH(QList<int>, guess);
    QFETCH(QList<int>, pegs);
    QFETCH(int, row);
    Board board;
    frmKlurva *form = board.form.get();
    startWithSecret(board, toVector(secret));
    // Earlier rows lose with a colour the secret never has in its first place.
    const int other = secret[0] == Red ? Blue : Red;
    playUntilRowIsOpen(board, row, { other, other, other, other });
    QCOMPARE(int(board.state().rowBase), 4 * (row - 1));
    playRow(board, toVector(guess));
    QCOMPARE(rowPegs(form, row), pegs);
    QCOMPARE(rowPegs(form, row + 1), QList<int>({ -1, -1, -1, -1 }));
    QCOMPARE(board.beeps, 0);
    QCOMPARE(board.state().playing, True);
}

void TestScoringPegs::scoredRowKeepsItsBallsAsPlaced_data()
{
    QTest::addColumn<QList<int>>("secret");
    QTest::addColumn<QList<int>>("guess");
    QTest::newRow("worked example")
            << QList<int>{ Red, Red, Blue, Yellow } << QList<int>{ Red, Blue, Red, Red };
    QTest::newRow("every place swapped")
            << QList<int>{ Red, Blue, Yellow, Green } << QList<int>{ Green, Yellow, Blue, Red };
    QTest::newRow("pairs swapped")
            << QList<int>{ Red, Red, Blue, Blue } << QList<int>{ Blue, Blue, Red, Red };
}

void TestScoringPegs::scoredRowKeepsItsBallsAsPlaced()
{
    QFETCH(QList<int>, secret);
    QFETCH(QList<int>, guess);
    Board board;
    frmKlurva *form = board.form.get();
    startWithSecret(board, toVector(secret));
    playRow(board, toVector(guess));
    QVERIFY(rowHolesShow(form, 1, toVector(guess)));
    // The next row is untouched by whatever order the scoring left behind.
    QVERIFY(rowHolesShow(form, 2, { 0, 0, 0, 0 }));
    for (int p = 1; p <= 4; ++p)
        QCOMPARE(int(board.state().guess[p]), 0);
}

void TestScoringPegs::lastRowScoredAgainShowsNoStalePegs()
{
    Board board;
    frmKlurva *form = board.form.get();
    startWithSecret(board, { Red, Blue, Yellow, Green });
    playUntilRowIsOpen(board, 12, { Orange, Orange, Orange, Orange });
    playRow(board, { Red, Blue, Green, Yellow });
    QCOMPARE(rowPegs(form, 12), QList<int>({ 2, 2, 1, 1 }));
    playRow(board, { Orange, Orange, Orange, Red });
    QCOMPARE(rowPegs(form, 12), QList<int>({ 1, 0, 0, 0 }));
    QVERIFY(rowHolesShow(form, 12, { Orange, Orange, Orange, Red }));
    playRow(board, { Orange, Orange, Orange, Orange });
    QCOMPARE(rowPegs(form, 12), QList<int>({ 0, 0, 0, 0 }));
    // The rows above keep their own pegs.
    QCOMPARE(rowPegs(form, 11), QList<int>({ 0, 0, 0, 0 }));
    QCOMPARE(int(board.state().rowBase), 44);
    QCOMPARE(board.beeps, 0);
}

QTEST_MAIN(TestScoringPegs)
#include "test_scoring_pegs.moc"
